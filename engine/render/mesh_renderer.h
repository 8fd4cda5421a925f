#pragma once
// A textured quad: draws its material's texture over a rectangle of `size` world units
// around its pivot, repeating the texture by the material's scale and shifting it by the
// material's offset. Scrolling backgrounds move the offset every frame.
#include "engine/render/drawable.h"

namespace eng {

class MeshRenderer : public ComponentOf<MeshRenderer, Drawable> {
 public:
  vec2 size{1.0f, 1.0f};     // world units before the object's scale
  vec2 pivot{0.5f, 0.5f};    // 0..1 across and up the quad

  Rect localRect() const override { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

}  // namespace eng
