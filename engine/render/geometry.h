#pragma once
// Plain 2D rectangles and 3D axis-aligned boxes used by cameras, UI rectangles, renderers
// and colliders.
#include <cmath>

#include "engine/core/math.h"

namespace eng {

// A rectangle from its lower-left corner (x, y) with width and height. y grows upwards.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect fromMinMax(vec2 mn, vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

  vec2 min() const { return {x, y}; }
  vec2 max() const { return {x + width, y + height}; }
  vec2 size() const { return {width, height}; }
  vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Edges included, so a point on the border counts as inside.
  bool contains(vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// An axis-aligned box in world space. A box of negative size contains nothing: that is what
// a disabled collider reports.
struct Bounds {
  vec3 center{0.0f};
  vec3 size{0.0f};

  static Bounds fromMinMax(vec3 mn, vec3 mx) { return {(mn + mx) * 0.5f, mx - mn}; }
  static Bounds nothing() { return {vec3(0.0f), vec3(-1.0f)}; }

  vec3 extents() const { return size * 0.5f; }
  vec3 min() const { return center - extents(); }
  vec3 max() const { return center + extents(); }
  bool isEmpty() const { return size.x < 0 || size.y < 0 || size.z < 0; }
  // Faces included.
  bool Contains(vec3 p) const {
    if (isEmpty()) return false;
    const vec3 d = glm::abs(p - center), e = extents();
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // Ignores z: for 2D tests against a point on the screen.
  bool Contains2D(vec2 p) const {
    if (isEmpty()) return false;
    const vec3 e = extents();
    return std::abs(p.x - center.x) <= e.x && std::abs(p.y - center.y) <= e.y;
  }
  // Grows this box to hold p; an empty box becomes the point.
  void Encapsulate(vec3 p) {
    if (isEmpty()) {
      *this = {p, vec3(0.0f)};
      return;
    }
    *this = fromMinMax(glm::min(min(), p), glm::max(max(), p));
  }
};

// The world box around the corners of a local rectangle (z = 0) under a transform matrix.
inline Bounds boundsOfLocalRect(const mat4& localToWorld, Rect r) {
  Bounds b = Bounds::nothing();
  const vec2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
  for (vec2 c : corners) b.Encapsulate(vec3(localToWorld * vec4(c, 0.0f, 1.0f)));
  return b;
}

// The local (x, y) of the plane z = 0 of a transform that lands on the world point (x, y)
// when seen along z, which is how an orthographic camera sees it. Works with a zero z scale;
// false when the transform squashes its plane to a line.
inline bool worldToLocal2D(const mat4& localToWorld, vec2 world, vec2& local) {
  const float a = localToWorld[0][0], b = localToWorld[1][0];  // world x = a*x + b*y + tx
  const float c = localToWorld[0][1], d = localToWorld[1][1];  // world y = c*x + d*y + ty
  const float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return false;
  const vec2 r = world - vec2(localToWorld[3][0], localToWorld[3][1]);
  local = {(d * r.x - b * r.y) / det, (a * r.y - c * r.x) / det};
  return true;
}

}  // namespace eng
