#pragma once
// 2D colliders: the shape, the trigger flag, the enabled flag and the surface. Each live
// collider is one fixture of the physics world (engine/physics/physics_world.h): it sits on
// the nearest Rigidbody2D up its parent chain, or, without one, on a static body of its own
// that follows the collider's transform. Pointer dispatch and scripts read its bounds.
//
// Units: one scene unit is one metre. The object's scale (through its parents) applies to
// the shape; a circle takes the larger of its x and y scale.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/geometry.h"

class b2Fixture;
class b2Body;

namespace eng {

class Rigidbody2D;
class PhysicsWorld;

// The kind of shape a collider is; each kind is one class below Collider2D.
enum class ShapeKind2D : uint8_t { Box, Circle };

namespace physics_detail {
struct Access;
// Box2D state of a collider. A copied collider starts without any: its copy makes its own.
struct ColliderLink {
  ColliderLink() = default;
  ColliderLink(const ColliderLink&) {}
  ColliderLink& operator=(const ColliderLink&) { return *this; }
  b2Fixture* fixture = nullptr;
  Rigidbody2D* bodyOwner = nullptr;  // the rigid body the fixture sits on, or nullptr
  static constexpr int kShapeValues = 11;
  float shape[kShapeValues] = {};  // what the fixture was made from (see shapes.h)
  int layer = -1;
  int filterVersion = -1;
  uint32_t ownersVersion = ~0u;     // FixtureSync's owners version when foundBody was looked up
  Rigidbody2D* foundBody = nullptr;
  PhysicsWorld* physics = nullptr;  // set while the physics world tracks the collider
  int slot = -1;                    // place in the physics world's list of colliders
  bool queued = false;              // in the physics world's list of colliders to look at
  // Scenery (no rigid body) stands on one of the shared static bodies until something moves
  // it; from then on it has a static body of its own that follows its transform, so that
  // moving it moves that body instead of making its shape again among all the others.
  bool movedByOthers = false;  // its transform was moved since the last sync
  bool moves = false;          // it was moved once: it keeps a body of its own
  b2Body* ownBody = nullptr;
  int shared = -1;             // the shared static body its fixture sits on (FixtureSync), or -1
  // The trigger pairs it is in (TriggerContacts): the first, and how many.
  int firstPair = -1;
  int pairs = 0;
  // Neither its object nor the object of its rigid body (the one of handle key silentBody, 0
  // for none) had a script when the world had added silentAt scripts: trigger calls need not
  // look for any until more are added.
  uint64_t silentAt = ~uint64_t{0};
  uint64_t silentBody = 0;
};
}  // namespace physics_detail

// Base of every 2D collider. A disabled collider, or one on an inactive object, has no
// contacts, reports Bounds::nothing() and contains no point.
class Collider2D : public Behaviour {
 public:
  explicit Collider2D(ShapeKind2D kind) : kind_(kind) {}
  Collider2D(const Collider2D&) = default;
  ~Collider2D() override;

  ShapeKind2D shapeKind() const { return kind_; }

  // Centre of the shape in the object's local space.
  vec2 offset() const { return offset_; }
  void setOffset(vec2 o);
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool t);
  // The surface: friction (0 slides, about 1 grips; two surfaces mix as the square root of
  // the product) and bounciness (0 stops dead, 1 bounces back fully; the larger of two wins).
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);

  // World box around the shape, at the object's z, with no depth.
  virtual Bounds bounds() const = 0;
  // True when the world point lies inside the shape itself (rotation and scale included).
  virtual bool OverlapPoint(vec2 worldPoint) const = 0;

  // The rigid body this collider moves with (nearest up the parent chain), or empty.
  Ref<Rigidbody2D> attachedRigidbody() const;

 protected:
  // Enabled and on an active object.
  bool live() const { return isActiveAndEnabled(); }
  // The shape or a setting its fixture depends on changed: the physics world looks at this
  // collider at its next sync.
  void changed();
  void onEnabledChanged() override { changed(); }

 private:
  friend struct physics_detail::Access;
  ShapeKind2D kind_;
  vec2 offset_{0.0f};
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  physics_detail::ColliderLink link_;
};

}  // namespace eng
