#pragma once
// Inside the physics folder only: a collider's shape as Box2D takes it, in the frame of the
// body it sits on, and whether a shape made earlier is still the one a collider has now.
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_access.h"

namespace eng::physics_detail {

// A 2D affine map: columns a = (m00, m10), b = (m01, m11), translation t.
struct Affine {
  vec2 a{1, 0}, b{0, 1}, t{0, 0};
  vec2 operator()(vec2 p) const { return a * p.x + b * p.y + t; }
};

// The collider's local space as seen from a body at `frame`.
Affine relative(const Pose& frame, const mat4& colliderToWorld);

// What a collider's shape is made from, in its body's frame (ColliderLink::kShapeValues
// values: the basis, the place, the offset and the kind's own sizes); false when the shape is
// too small or too far out to simulate.
bool signatureOf(const Collider2D& c, const Affine& rel, float* sig);

// Whether a collider's shape, as its signature reads now, is still the one its fixture was
// made from. `worldScale`: metres from the origin of the places it was computed from.
bool sameShape(const float* now, const float* made, int n, float worldScale);

// The Box2D shape of a collider whose signature was fine, written into one of the two.
b2Shape* shapeOf(const Collider2D& c, const Affine& rel, b2PolygonShape& poly, b2CircleShape& circle);

// The values of a collider's own shape that its fixture depends on: a box's size, a
// circle's radius (and 0).
inline vec2 shapeSize(const Collider2D& c) {
  switch (c.shapeKind()) {
    case ShapeKind2D::Box: return static_cast<const BoxCollider2D&>(c).size();
    case ShapeKind2D::Circle: return {static_cast<const CircleCollider2D&>(c).radius(), 0.0f};
  }
  return vec2(0.0f);
}

}  // namespace eng::physics_detail
