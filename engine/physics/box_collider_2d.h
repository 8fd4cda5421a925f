#pragma once
// 2D colliders as data: the shape, the trigger flag and the enabled flag. Pointer dispatch
// and scripts read their bounds; the physics layer builds its bodies from them.
#include "engine/core/component.h"
#include "engine/render/geometry.h"

namespace eng {

// Base of every 2D collider. A disabled collider, or one on an inactive object, has no
// contacts, reports Bounds::nothing() and contains no point.
class Collider2D : public Behaviour {
 public:
  vec2 offset{0.0f};  // centre of the shape in the object's local space
  bool isTrigger = false;

  // World box around the shape, at the object's z, with no depth.
  virtual Bounds bounds() const = 0;
  // True when the world point lies inside the shape itself (rotation and scale included).
  virtual bool OverlapPoint(vec2 worldPoint) const = 0;

 protected:
  // Enabled and on an active object.
  bool live() const { return isActiveAndEnabled(); }
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(vec2 size_, vec2 offset_ = vec2(0.0f)) : size(size_) { offset = offset_; }

  vec2 size{1.0f, 1.0f};  // local units, before the object's scale

  // The box in the object's local space.
  Rect localRect() const { return {offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y}; }
  Bounds bounds() const override;
  bool OverlapPoint(vec2 worldPoint) const override;
};

}  // namespace eng
