#pragma once
// Draws a sprite at its object: tinted, optionally mirrored, on a sorting layer.
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Drawable> {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpriteRef s) : sprite(std::move(s)) {}

  SpriteRef sprite;  // none: nothing is drawn and the bounds are a point at the object
  Color color = Color::white();
  // Mirror the picture about its pivot; the object's transform is untouched.
  bool flipX = false;
  bool flipY = false;

  Rect localRect() const override;
  Color drawColor() const override;
};

}  // namespace eng
