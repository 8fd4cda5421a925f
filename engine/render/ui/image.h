#pragma once
// A UI picture: a sprite stretched over the element's rectangle (or fitted inside it with
// preserveAspect), tinted by its colour. A filled image draws only the left fillAmount of
// its width (health bars, progress).
#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/render/ui/graphic.h"

namespace eng {

class Image : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };

  Image() = default;
  explicit Image(SpriteRef s) : sprite(std::move(s)) {}

  SpriteRef sprite;  // none: a plain rectangle of the colour
  Type type = Type::Simple;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1;
};

}  // namespace eng
