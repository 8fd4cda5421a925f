/*
 * Computes a sprite's local rectangle and tint.
 */
#include "engine/render/sprite_renderer.h"

namespace eng {

Rect SpriteRenderer::localRect() const {
  if (!sprite) return {};
  const vec2 size = sprite->size();
  vec2 pivot = sprite->pivot;
  // Mirrors about the object's origin: width 4 with pivot 0.25 spans -1 to 3, flipped -3 to 1.
  if (flipX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Color SpriteRenderer::drawColor() const {
  const Color& m = material.color;
  return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

}  // namespace eng
