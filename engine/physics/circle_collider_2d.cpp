/*
 * Computes the circle's world centre and radius afresh from the transform on each call; the bounds
 * and the point test build on both.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng {

vec2 CircleCollider2D::worldCenter() const { return vec2(transform().transformPoint(vec3(offset(), 0))); }

float CircleCollider2D::worldRadius() const {
  const mat4 m = transform().localToWorld();
  // Column lengths give the axis scales whatever the rotation or mirroring: radius 0.5 at scale
  // (2, -3) gives 1.5.
  return radius_ * std::max(glm::length(vec2(m[0])), glm::length(vec2(m[1])));
}

Bounds CircleCollider2D::bounds() const {
  if (!live()) return Bounds::nothing();
  const float r = worldRadius();
  const vec3 c(worldCenter(), transform().position().z);
  return {c, vec3(2 * r, 2 * r, 0)};
}

bool CircleCollider2D::OverlapPoint(vec2 p) const {
  if (!live()) return false;
  const float r = worldRadius();
  const vec2 d = p - worldCenter();
  // Comparing squares avoids a square root; a point exactly on the rim counts as inside.
  return glm::dot(d, d) <= r * r;
}

}  // namespace eng
