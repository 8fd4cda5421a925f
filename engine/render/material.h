#pragma once
// A material: the colour and texture a renderer draws with. It is a value: every renderer
// owns its own copy, so changing one renderer's texture offset (a scrolling background)
// leaves the others alone. Textures repeat, so an offset may grow without bound.
#include <string>

#include "engine/core/math.h"

namespace eng {

struct Material {
  std::string name;
  Color color = Color::white();    // multiplies the renderer's own tint
  std::string mainTexture;         // picture file; empty: the renderer's sprite or none
  vec2 mainTextureOffset{0.0f};    // in texture widths/heights
  vec2 mainTextureScale{1.0f};     // repeats across the quad

  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace eng
