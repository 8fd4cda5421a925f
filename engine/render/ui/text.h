#pragma once
// A UI text: a string drawn in the element's rectangle with a font, a size and an alignment.
#include <string>

#include "engine/render/ui/graphic.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public ComponentOf<Text, Graphic> {
 public:
  Text() { color = Color::black(); }
  explicit Text(std::string t) : Text() { text = std::move(t); }

  // The game's own font; also what a font name that leads out of the font folders draws with.
  static constexpr const char* kDefaultFont = "Comic Neue";

  std::string text;
  std::string font = kDefaultFont;
  int fontSize = 40;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace eng
