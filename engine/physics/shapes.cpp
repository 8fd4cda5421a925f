#include "engine/physics/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>


namespace eng::physics_detail {

namespace {

constexpr float kShortestEdge = 0.01f;  // Box2D welds polygon corners closer than this
// Shapes whose corners lie farther than this from their body's origin (a huge scale) are not
// simulated: Box2D's areas and centroids of them overflow a float.
constexpr float kFarthestCorner = 1.0e5f;

bool near(vec2 p) { return std::abs(p.x) <= kFarthestCorner && std::abs(p.y) <= kFarthestCorner; }

// The box's corners in its own space, counter-clockwise.
std::array<vec2, 4> cornersOf(const BoxCollider2D& box) {
  const Rect r = box.localRect();
  return {r.min(), vec2(r.xMax(), r.y), r.max(), vec2(r.x, r.yMax())};
}

}  // namespace

Affine relative(const Pose& frame, const mat4& colliderToWorld) {
  const float c = std::cos(-frame.angle), s = std::sin(-frame.angle);
  auto turn = [&](vec2 v) { return vec2(c * v.x - s * v.y, s * v.x + c * v.y); };
  Affine r;
  r.a = turn(vec2(colliderToWorld[0]));
  r.b = turn(vec2(colliderToWorld[1]));
  r.t = turn(vec2(colliderToWorld[3]) - frame.p);
  return r;
}

bool signatureOf(const Collider2D& c, const Affine& rel, float* sig) {
  sig[0] = rel.a.x, sig[1] = rel.a.y, sig[2] = rel.b.x, sig[3] = rel.b.y, sig[4] = rel.t.x, sig[5] = rel.t.y;
  sig[6] = c.offset().x, sig[7] = c.offset().y;
  switch (c.shapeKind()) {
    case ShapeKind2D::Box: {
      const auto& box = static_cast<const BoxCollider2D&>(c);
      sig[8] = box.size().x, sig[9] = box.size().y, sig[10] = 0;
      // Both sides long enough and the box not squashed flat (a zero scale, a pop-in tween
      // starting from nothing): Box2D cannot make such polygons.
      const vec2 u = rel.a * box.size().x, v = rel.b * box.size().y;
      for (const vec2 corner : cornersOf(box))
        if (!near(rel(corner))) return false;
      return glm::length(u) >= kShortestEdge && glm::length(v) >= kShortestEdge &&
             std::abs(u.x * v.y - u.y * v.x) >= kShortestEdge * kShortestEdge;
    }
    case ShapeKind2D::Circle: {
      const auto& ball = static_cast<const CircleCollider2D&>(c);
      sig[8] = ball.radius(), sig[9] = 0, sig[10] = 1;
      const float r = ball.radius() * std::max(glm::length(rel.a), glm::length(rel.b));
      return r >= kShortestEdge * 0.5f && r <= kFarthestCorner && near(rel(c.offset()));
    }
  }
  return false;
}

// A body writes its pose to its transform and reads it back through a rotation and a
// matrix, so the values wobble in their last bits from step to step; rebuilding the fixture
// on such noise would throw away its contacts (and Box2D's warm starting with them). Only a
// real change rebuilds: the basis, offset and size by more than a hundred thousandth of
// their magnitude, the place on the body by more than a few float steps of the world
// coordinates it comes from.
bool sameShape(const float* now, const float* made, int n, float worldScale) {
  constexpr float kRelative = 1e-5f;
  constexpr float kPlace = 2e-6f;  // of worldScale: about 8 float steps at any distance
  for (int i = 0; i < n; ++i) {
    const float magnitude = std::max({1.0f, std::abs(now[i]), std::abs(made[i])});
    float tolerance = kRelative * magnitude;
    if (i == 4 || i == 5) tolerance += kPlace * worldScale;  // the translation of the shape
    if (!(std::abs(now[i] - made[i]) <= tolerance)) return false;
  }
  return true;
}

b2Shape* shapeOf(const Collider2D& c, const Affine& rel, b2PolygonShape& poly, b2CircleShape& circle) {
  switch (c.shapeKind()) {
    case ShapeKind2D::Box: {
      const auto corners = cornersOf(static_cast<const BoxCollider2D&>(c));
      b2Vec2 pts[4];
      for (int i = 0; i < 4; ++i) pts[i] = toB2(rel(corners[static_cast<size_t>(i)]));
      poly.Set(pts, 4);
      return &poly;
    }
    case ShapeKind2D::Circle: {
      circle.m_p = toB2(rel(c.offset()));
      circle.m_radius = static_cast<const CircleCollider2D&>(c).radius() * std::max(glm::length(rel.a), glm::length(rel.b));
      return &circle;
    }
  }
  return nullptr;
}

}  // namespace eng::physics_detail
