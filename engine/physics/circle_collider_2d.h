#pragma once
// A circle collider: `radius` around `offset`. The object's scale applies to both; the
// radius takes the larger of the x and y scale, so the circle stays round.
#include "engine/physics/collider_2d.h"

namespace eng {

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() : ComponentOf(ShapeKind2D::Circle) {}
  explicit CircleCollider2D(float radius, vec2 offset = vec2(0.0f)) : ComponentOf(ShapeKind2D::Circle), radius_(radius) {
    setOffset(offset);
  }

  // Local units, before the object's scale.
  float radius() const { return radius_; }
  void setRadius(float r) {
    radius_ = r;
    changed();
  }

  // Centre and radius in world units.
  vec2 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;
  bool OverlapPoint(vec2 worldPoint) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
