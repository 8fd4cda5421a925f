#pragma once
// A box collider: a rectangle of `size` centred on `offset`, turned and scaled with its
// object.
#include "engine/physics/collider_2d.h"

namespace eng {

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() : ComponentOf(ShapeKind2D::Box) {}
  explicit BoxCollider2D(vec2 size, vec2 offset = vec2(0.0f)) : ComponentOf(ShapeKind2D::Box), size_(size) {
    setOffset(offset);
  }

  // Local units, before the object's scale.
  vec2 size() const { return size_; }
  void setSize(vec2 s) {
    size_ = s;
    changed();
  }

  // The box in the object's local space.
  Rect localRect() const {
    const vec2 o = offset();
    return {o.x - size_.x * 0.5f, o.y - size_.y * 0.5f, size_.x, size_.y};
  }
  Bounds bounds() const override;
  bool OverlapPoint(vec2 worldPoint) const override;

 private:
  vec2 size_{1.0f, 1.0f};
};

}  // namespace eng
