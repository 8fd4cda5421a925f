/*
 * Configures, reads and pushes a 2D body whether or not its Box2D body exists yet. Settings are
 * stored in the component, so they outlast the lack of a body. Setting a velocity, applying a
 * force or asking for the centre of mass goes through Access::body, which may make the body; the
 * plain getters look at link_.body and make nothing. Angles are degrees for callers but radians in
 * Box2D and in link_. Moves are only noted in link_, for the physics world to carry out.
 */
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_access.h"

namespace eng {

using physics_detail::Access;
using physics_detail::fromB2;
using physics_detail::kDegToRad;
using physics_detail::kRadToDeg;
using physics_detail::toB2;

Rigidbody2D::~Rigidbody2D() {
  // Normally gone already (PhysicsWorld::onObjectDestroying); this covers the rest.
  if (link_.physics) link_.physics->onComponentDestroying(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  if (t == type_) return;
  type_ = t;
  // Also covers static to kinematic. A change to Dynamic keeps the stored velocities.
  if (t != RigidbodyType2D::Dynamic) velocity_ = vec2(0.0f), angularVelocity_ = 0;
  Access::applySettings(*this);
}

void Rigidbody2D::setMass(float kg) {
  // NaN or infinity keeps the old mass; 0 or a negative value becomes 0.0001.
  mass_ = std::isfinite(kg) ? std::max(kg, 1e-4f) : mass_;
  if (link_.body) Access::applyMass(*this);
}

void Rigidbody2D::setGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  // A sleeping body is not integrated, so without the wake it would ignore its new gravity.
  if (link_.body) link_.body->SetGravityScale(s), link_.body->SetAwake(true);
}

void Rigidbody2D::setDrag(float d) {
  // The argument order matters: std::max returns its first argument when the comparison fails, so
  // NaN becomes 0 as negative values do.
  drag_ = std::max(0.0f, d);
  if (link_.body) link_.body->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  if (link_.body) link_.body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D c) {
  constraints_ = c;
  if (b2Body* b = link_.body) {
    // The frozen coordinates are held from where the body is now, not from where an earlier
    // constraint caught it.
    link_.held = fromB2(b->GetPosition());
    if (freezeRotation()) b->SetAngularVelocity(0);
    Access::applySettings(*this);  // fixed rotation resets Box2D's mass data: set it again
  }
}

vec2 Rigidbody2D::centerOfMass() const {
  if (customCenter_) return center_;
  if (b2Body* b = Access::body(*this)) {
    // Box2D gives the centre in world space; the transform's own z keeps the point in the object's
    // plane before it is turned into local space.
    const b2Vec2 w = b->GetWorldCenter();
    return vec2(transform().inverseTransformPoint(vec3(w.x, w.y, transform().position().z)));
  }
  return vec2(0.0f);
}

void Rigidbody2D::setCenterOfMass(vec2 local) {
  customCenter_ = true;
  center_ = local;
  if (link_.body) Access::applyMass(*this);
}

void Rigidbody2D::resetCenterOfMass() {
  customCenter_ = false;
  if (link_.body) Access::applyMass(*this);
}

vec2 Rigidbody2D::worldCenterOfMass() const {
  if (b2Body* b = Access::body(*this)) return fromB2(b->GetWorldCenter());
  return vec2(transform().transformPoint(vec3(centerOfMass(), 0)));
}

vec2 Rigidbody2D::velocity() const {
  // Read from link_.body so that asking never makes a body; until there is one, the stored value
  // answers.
  if (link_.body) return fromB2(link_.body->GetLinearVelocity());
  return velocity_;
}

void Rigidbody2D::setVelocity(vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
  velocity_ = v;
  // Box2D wakes a body by itself only for a velocity other than zero, hence the explicit wake.
  if (b2Body* b = Access::body(*this)) b->SetLinearVelocity(toB2(v)), b->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  if (link_.body) return link_.body->GetAngularVelocity() * kRadToDeg;
  return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float w) {
  if (!std::isfinite(w)) return;
  if (freezeRotation()) w = 0;  // Box2D would turn a body of fixed rotation by a velocity set on it
  angularVelocity_ = w;
  if (b2Body* b = Access::body(*this)) b->SetAngularVelocity(w * kDegToRad), b->SetAwake(true);
}

vec2 Rigidbody2D::position() const {
  // A disabled body is not stepped, so the transform is the one to believe.
  if (link_.body && link_.body->IsEnabled()) return fromB2(link_.body->GetPosition());
  return physics_detail::poseOf(transform()).p;
}

float Rigidbody2D::rotation() const {
  // Not wrapped: a body at 7.854 radians reads about 450 degrees, not 90.
  if (link_.body && link_.body->IsEnabled()) return link_.body->GetAngle() * kRadToDeg;
  return physics_detail::poseOf(transform()).angle * kRadToDeg;
}

// An impulse changes the velocity at once: 6 N·s on 2 kg adds 3 m/s. A force gathers until the
// step: 6 N over 0.02 s adds 0.06 m/s. Without a body the call is dropped, not stored.
void Rigidbody2D::AddForce(vec2 f, ForceMode2D mode) {
  b2Body* b = Access::body(*this);
  if (!b || !std::isfinite(f.x) || !std::isfinite(f.y)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulseToCenter(toB2(f), true);
  else
    b->ApplyForceToCenter(toB2(f), true);
}

// The lever arm from the centre of mass gives the turn: (0, 5) N applied 2 m to its right adds a
// torque of 10 N·m.
void Rigidbody2D::AddForceAtPosition(vec2 f, vec2 p, ForceMode2D mode) {
  b2Body* b = Access::body(*this);
  if (!b || !std::isfinite(f.x) || !std::isfinite(f.y)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulse(toB2(f), toB2(p), true);
  else
    b->ApplyForce(toB2(f), toB2(p), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = Access::body(*this);
  if (!b || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyAngularImpulse(torque, true);
  else
    b->ApplyTorque(torque, true);
}

// Needs no body yet. A second call before the move is carried out replaces the first.
void Rigidbody2D::MovePosition(vec2 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  link_.hasMove = true;
  link_.movePosition = p;
  if (link_.physics) link_.physics->onMoveAsked();
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  link_.hasMoveRotation = true;
  link_.moveRotation = degrees * kDegToRad;
  if (link_.physics) link_.physics->onMoveAsked();
}

void Rigidbody2D::setSimulated(bool on) {
  simulated_ = on;
  // Both conditions must hold: switching this on under an inactive object leaves the body
  // disabled.
  if (link_.body) link_.body->SetEnabled(on && gameObject().activeInHierarchy());
  if (link_.physics) link_.physics->onBodyChanged();
}

bool Rigidbody2D::IsSleeping() const { return link_.body && !link_.body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (link_.body) link_.body->SetAwake(true);
}

}  // namespace eng
