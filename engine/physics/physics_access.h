#pragma once
// Inside the physics folder only: the Box2D side of the physics components. Nothing outside
// engine/physics includes this header (it brings in Box2D).
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng::physics_detail {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

inline b2Vec2 toB2(vec2 v) { return {v.x, v.y}; }
inline vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Position (x, y) and turn about z (radians) of a transform in the world.
struct Pose {
  vec2 p{0.0f};
  float angle = 0;
  friend bool operator==(const Pose&, const Pose&) = default;
};
inline Pose poseOf(const mat4& m) {
  const vec3 x(m[0]);
  return {vec2(m[3]), std::atan2(x.y, x.x)};
}
// A root transform's pose is read from its own values: its matrix's translation is its
// position and its x axis its rotation's times its x scale, which is all poseOf(mat4) reads
// of the matrix (the bodies' write-back reads a pose every step).
inline Pose poseOf(const Transform& t) {
  if (t.parent()) return poseOf(t.localToWorld());
  const vec3 x = glm::mat3_cast(t.localRotation)[0] * t.localScale.x;
  return {vec2(t.localPosition), std::atan2(x.y, x.x)};
}
// Box2D asserts on positions and angles that are not numbers: such poses stay out of it.
inline bool finite(const Pose& p) { return std::isfinite(p.p.x) && std::isfinite(p.p.y) && std::isfinite(p.angle); }

struct Access {
  static ColliderLink& link(Collider2D& c) { return c.link_; }
  static BodyLink& link(Rigidbody2D& r) { return r.link_; }
  static JointLink& link(Joint2D& j) { return j.link_; }
  static Rigidbody2D& rb(Rigidbody2D& r) { return r; }

  // The rigid body's Box2D body, made now when the rigid body is in the simulation and has
  // none yet; nullptr otherwise.
  static b2Body* body(const Rigidbody2D& r);
  // Recomputes the body's mass, centre and inertia from its fixtures and settings.
  static void applyMass(Rigidbody2D& r);
  // Pushes the settings of a rigid body into its Box2D body.
  static void applySettings(Rigidbody2D& r);
  static void applyJointSettings(Joint2D& j);
  // The motor's settings alone (the rest of the joint as it was).
  static void applyJointMotor(Joint2D& j);

  static RigidbodyType2D type(const Rigidbody2D& r) { return r.type_; }
  static float mass(const Rigidbody2D& r) { return r.mass_; }
  static bool customCenter(const Rigidbody2D& r) { return r.customCenter_; }
  static vec2 center(const Rigidbody2D& r) { return r.center_; }
  static vec2 storedVelocity(const Rigidbody2D& r) { return r.velocity_; }
  static float storedAngularVelocity(const Rigidbody2D& r) { return r.angularVelocity_; }
  static void store(Rigidbody2D& r, vec2 v, float w) {
    r.velocity_ = v;
    r.angularVelocity_ = w;
  }
  static const JointSuspension2D& suspension(const WheelJoint2D& j) { return j.suspension_; }
  static bool useMotor(const WheelJoint2D& j) { return j.useMotor_; }
  static const JointMotor2D& motor(const WheelJoint2D& j) { return j.motor_; }
  static bool useMotor(const HingeJoint2D& j) { return j.useMotor_; }
  static const JointMotor2D& motor(const HingeJoint2D& j) { return j.motor_; }
  static bool useLimits(const HingeJoint2D& j) { return j.useLimits_; }
  static const JointAngleLimits2D& limits(const HingeJoint2D& j) { return j.limits_; }
};

// True when the object or one of its parents is being destroyed.
inline bool going(const GameObject& o) {
  for (const Transform* t = &o.transform; t; t = t->parent())
    if (t->gameObject().isBeingDestroyed()) return true;
  return false;
}

inline b2Fixture* fixtureOf(Collider2D& c) { return Access::link(c).fixture; }
inline Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

}  // namespace eng::physics_detail
