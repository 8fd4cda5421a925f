#pragma once
// A box collider: a rectangle of `size` centred on `offset`, turned and scaled with its
// object.
#include "engine/physics/collider_2d.h"

namespace eng {

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() : ComponentOf(ShapeKind2D::Box) {}
  explicit BoxCollider2D(vec2 size_, vec2 offset_ = vec2(0.0f)) : ComponentOf(ShapeKind2D::Box), size(size_) {
    offset = offset_;
  }

  vec2 size{1.0f, 1.0f};  // local units, before the object's scale

  // The box in the object's local space.
  Rect localRect() const { return {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y}; }
  Bounds bounds() const override;
  bool OverlapPoint(vec2 worldPoint) const override;
};

}  // namespace eng
