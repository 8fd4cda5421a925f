#pragma once
// 2D joints between the rigid body on the joint's own object (body A, required on the same
// object) and `connectedBody` (body B; never set: a fixed point of the world). The joint is
// made in the physics world at the first step where both bodies exist and the joint is
// enabled on an active object; it is taken out when it is disabled or deactivated, when
// either body is destroyed, or when its bodies or anchors are changed (it is made again
// from the new values). While a body is out of the simulation the joint does nothing.
//
// Anchors: `anchor` is a point in the joint object's local space (its scale applies);
// `connectedAnchor` a point in the connected body object's local space, or a world point
// without a connected body. With autoConfigureConnectedAnchor the connected anchor is
// taken, when the joint is made, as the point of B that lies on `anchor`.
//
// Angles are in degrees, angular speeds in DEGREES per second, torques in newton-metres.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class b2Joint;

namespace eng {

class Rigidbody2D;
class PhysicsWorld;

// A joint motor. The speed is of body B relative to body A, in degrees per second,
// counter-clockwise positive. For a wheel joint on a car body whose connected body is a
// wheel, a NEGATIVE motor speed turns the wheel clockwise, which rolls the car forward,
// towards +x. maxMotorTorque (newton-metres, 0 or more) bounds the torque the motor may
// use to reach its speed.
struct JointMotor2D {
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
  friend bool operator==(const JointMotor2D&, const JointMotor2D&) = default;
};

// A wheel joint's spring along its axis. frequency: oscillations per second (Hz) of the
// spring; 0 makes a rigid axle (no travel along the axis). dampingRatio: 0 bounces for ever,
// 1 settles without overshoot. angle: the direction of the axis in degrees, measured in the
// world when the joint is made (90: straight up for an unturned body), turning with body A
// after that.
struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2.0f;
  float angle = 90.0f;
  friend bool operator==(const JointSuspension2D&, const JointSuspension2D&) = default;
};

// The turning range of a hinge, in degrees of B relative to A from where they were when
// the joint was made.
struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
  friend bool operator==(const JointAngleLimits2D&, const JointAngleLimits2D&) = default;
};

// The kind of joint; each kind is one class below Joint2D.
enum class JointKind2D : uint8_t { Wheel, Hinge };

namespace physics_detail {
struct Access;
struct JointLink {
  JointLink() = default;
  JointLink(const JointLink&) {}
  JointLink& operator=(const JointLink&) { return *this; }
  b2Joint* joint = nullptr;
  PhysicsWorld* physics = nullptr;
  Rigidbody2D* madeA = nullptr;
  Rigidbody2D* madeB = nullptr;
  vec2 madeAnchor{0.0f}, madeConnectedAnchor{0.0f};
  bool madeCollision = false;
  bool madeAuto = false;
  bool warned = false;
  int slot = -1;  // place in the physics world's list of joints
  Rigidbody2D* foundA = nullptr;  // the rigid body on the joint's object, looked up at
  uint32_t ownersVersion = ~0u;   // this version of the physics world's rigid bodies
};
}  // namespace physics_detail

class Joint2D : public Behaviour {
 public:
  explicit Joint2D(JointKind2D kind) : kind_(kind) {}
  Joint2D(const Joint2D&) = default;
  ~Joint2D() override;

  JointKind2D jointKind() const { return kind_; }

  Ref<Rigidbody2D> connectedBody;
  vec2 anchor{0.0f};
  vec2 connectedAnchor{0.0f};
  bool autoConfigureConnectedAnchor = false;
  bool enableCollision = false;  // whether the two bodies still collide with each other

  // The rigid body on the joint's own object, or empty.
  Ref<Rigidbody2D> attachedRigidbody() const;
  // True while the joint is in the simulation.
  bool isActiveJoint() const;

  void remapRefs(const RefRemap& m) override;

 protected:
  friend struct physics_detail::Access;
  physics_detail::JointLink link_;

 private:
  JointKind2D kind_;
};

// A wheel on a suspension: B may slide along A's axis against a spring and turns freely
// about the anchor, driven by the motor when useMotor is set.
class WheelJoint2D : public ComponentOf<WheelJoint2D, Joint2D> {
 public:
  WheelJoint2D() : ComponentOf(JointKind2D::Wheel) {}

  JointSuspension2D suspension() const { return suspension_; }
  void setSuspension(const JointSuspension2D& s);
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void setMotor(const JointMotor2D& m);

  // Turning speed of B relative to A (degrees per second) and travel along the axis
  // (metres); 0 while the joint is not in the simulation.
  float jointSpeed() const;
  float jointTranslation() const;
  // The motor torque used in the last step (newton-metres).
  float motorTorque() const;

 private:
  friend struct physics_detail::Access;
  JointSuspension2D suspension_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

// A hinge: B turns about the anchor, optionally within limits and driven by a motor.
class HingeJoint2D : public ComponentOf<HingeJoint2D, Joint2D> {
 public:
  HingeJoint2D() : ComponentOf(JointKind2D::Hinge) {}

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void setMotor(const JointMotor2D& m);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void setLimits(const JointAngleLimits2D& l);

  float jointAngle() const;  // degrees of B relative to A since the joint was made
  float jointSpeed() const;  // degrees per second

 private:
  friend struct physics_detail::Access;
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace eng
