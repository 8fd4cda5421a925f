#pragma once
// A 2D rigid body: the object it sits on (and the colliders below it) moves with the
// physics world. The body is made in the physics world the first time it is needed (the
// next physics step, or any call below that needs the simulation) and follows its object:
// deactivating the object, or clearing `simulated`, takes it out of the simulation.
//
// Units and conventions:
//   positions in metres (scene units), world space, x and y only;
//   rotation in degrees about z, counter-clockwise positive (as the transform's Euler z);
//   velocity in metres per second; angular velocity in DEGREES per second;
//   force in newtons, impulse in newton-seconds, torque in newton-metres (counter-clockwise
//   positive), mass in kilograms.
// After each physics step the body's position and rotation are written to its transform
// (x, y and the turn about z; the transform's z, its other turns and its parent chain stay).
// A transform moved by a script or a tween between steps is pushed into the body before the
// next step; static and kinematic bodies simply follow their transforms that way.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace eng {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Axes a dynamic body may not move along or turn about. They are held exactly: after every
// step the frozen coordinates are where they were when the constraint was set (or where a
// script last put the body) and their velocity is zero.
enum class RigidbodyConstraints2D : uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint32_t(a) & uint32_t(b));
}
constexpr bool has(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) { return (uint32_t(set) & uint32_t(flag)) != 0; }

enum class ForceMode2D { Force, Impulse };

namespace physics_detail {
struct Access;
// Box2D state of a rigid body. A copied body starts without any.
struct BodyLink {
  BodyLink() = default;
  BodyLink(const BodyLink&) {}
  BodyLink& operator=(const BodyLink&) { return *this; }
  b2Body* body = nullptr;
  PhysicsWorld* physics = nullptr;
  vec2 seenPosition{0.0f};  // the transform as last written or pushed
  float seenAngle = 0;      // radians
  vec2 held{0.0f};          // frozen coordinates
  bool massDirty = true;
  bool hasMove = false;
  vec2 movePosition{0.0f};
  bool hasMoveRotation = false;
  float moveRotation = 0;  // radians
  vec2 velocityBeforeMove{0.0f};
  float angularBeforeMove = 0;
  int slot = -1;  // place in the physics world's list of rigid bodies
};
}  // namespace physics_detail

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D&) = default;
  ~Rigidbody2D() override;

  // Dynamic bodies fall and are pushed; kinematic ones move only by their velocity (or by
  // their transform) and push dynamic ones; static ones stay. Switching to kinematic stops
  // the body (velocity and angular velocity become 0); switching to static also.
  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D t);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  // The body's mass in kilograms; must be above 0 (smaller values are taken as 0.0001,
  // scene files refuse them). The colliders' density follows from it
  // (spread over their area), so the shapes give the centre and the inertia.
  float mass() const { return mass_; }
  void setMass(float kg);
  // Multiplies gravity for this body (0: floats, 1: falls normally).
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  // Linear and angular damping (per second; 0: none).
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);

  RigidbodyConstraints2D constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints2D c);
  bool freezeRotation() const { return has(constraints_, RigidbodyConstraints2D::FreezeRotation); }

  // The centre of mass in the body object's local space (metres). By default it follows
  // from the colliders' shapes; setting it keeps it there, whatever the colliders.
  vec2 centerOfMass() const;
  void setCenterOfMass(vec2 local);
  void resetCenterOfMass();  // back to the shapes' centre
  // The centre of mass in world space.
  vec2 worldCenterOfMass() const;

  vec2 velocity() const;
  void setVelocity(vec2 metresPerSecond);
  float angularVelocity() const;  // degrees per second, counter-clockwise positive
  void setAngularVelocity(float degreesPerSecond);

  // World position (x, y) and rotation (degrees) of the body; the transform's when the body
  // is not in the simulation. A spinning body's rotation runs on past whole turns (its
  // transform reads it within one).
  vec2 position() const;
  float rotation() const;

  // A force (newtons) or impulse through the centre of mass, for the next step.
  void AddForce(vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // A force at a world point (also turns the body).
  void AddForceAtPosition(vec2 force, vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // A torque (newton-metres) or an angular impulse, counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to a world position (rotation in degrees) during the next step, pushing
  // what is in the way; after that step the body is exactly there and has the velocity it
  // had before.
  void MovePosition(vec2 worldPosition);
  void MoveRotation(float degrees);

  // A kinematic body that also touches static and kinematic colliders: where one side of
  // such a pair is a trigger, both hear of it (OnTriggerEnter2D / OnTriggerExit2D), as they
  // would with a dynamic body. Off by default: then, as in Box2D, a kinematic body touches
  // only dynamic ones. It pushes nothing either way; it is for things moved by hand (a
  // dragged piece meeting its slot) that must notice the scenery they pass over.
  bool useFullKinematicContacts() const { return fullKinematicContacts_; }
  void setUseFullKinematicContacts(bool on) { fullKinematicContacts_ = on; }

  // False takes the body and its colliders out of the simulation (no contacts, no motion).
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);

  // Whether the body is resting (Box2D lets still bodies sleep until something touches them).
  bool IsSleeping() const;
  void WakeUp();

 private:
  friend struct physics_detail::Access;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool simulated_ = true;
  bool fullKinematicContacts_ = false;
  bool customCenter_ = false;
  vec2 center_{0.0f};
  // Values set while the body is not in the simulation, applied when it is made.
  vec2 velocity_{0.0f};
  float angularVelocity_ = 0;  // degrees per second
  physics_detail::BodyLink link_;
};

}  // namespace eng
