/*
 * Stores joint settings in the component and passes them on to the Box2D joint when there is one.
 * Setters write the field first, because Access reads the values back from the component; without
 * a joint the value waits there until one is made. Readings convert Box2D's radians to degrees and
 * give 0 without a joint.
 */
#include "engine/physics/joints_2d.h"

#include "engine/core/time.h"
#include "engine/physics/physics_access.h"

namespace eng {

using physics_detail::Access;
using physics_detail::kRadToDeg;

Joint2D::~Joint2D() {
  // The link holds a physics world only while the joint is tracked, so an untracked joint reports
  // nothing.
  if (link_.physics) link_.physics->onComponentDestroying(*this);
}

Ref<Rigidbody2D> Joint2D::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody2D>(); }

bool Joint2D::isActiveJoint() const { return link_.joint != nullptr; }

void Joint2D::remapRefs(const RefRemap& m) { remapRef(connectedBody, m); }

void WheelJoint2D::setSuspension(const JointSuspension2D& s) {
  suspension_ = s;
  Access::applyJointSettings(*this);
}

void WheelJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  Access::applyJointSettings(*this);
}

void WheelJoint2D::setMotor(const JointMotor2D& m) {
  motor_ = m;
  // Only the motor is applied, which leaves the spring untouched and is cheaper for callers that
  // do this every step.
  Access::applyJointMotor(*this);
}

float WheelJoint2D::jointSpeed() const {
  if (!link_.joint) return 0;
  return static_cast<const b2WheelJoint*>(link_.joint)->GetJointAngularSpeed() * kRadToDeg;
}

float WheelJoint2D::jointTranslation() const {
  if (!link_.joint) return 0;
  return static_cast<const b2WheelJoint*>(link_.joint)->GetJointTranslation();
}

float WheelJoint2D::motorTorque() const {
  if (!link_.joint) return 0;
  // Box2D keeps the motor's impulse and multiplies it by the inverse step length to get a torque.
  return static_cast<const b2WheelJoint*>(link_.joint)->GetMotorTorque(1.0f / Time::kFixedDeltaTime);
}

void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  Access::applyJointSettings(*this);
}

void HingeJoint2D::setMotor(const JointMotor2D& m) {
  motor_ = m;
  Access::applyJointMotor(*this);
}

void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  Access::applyJointSettings(*this);
}

void HingeJoint2D::setLimits(const JointAngleLimits2D& l) {
  limits_ = l;
  Access::applyJointSettings(*this);
}

float HingeJoint2D::jointAngle() const {
  if (!link_.joint) return 0;
  return static_cast<const b2RevoluteJoint*>(link_.joint)->GetJointAngle() * kRadToDeg;
}

float HingeJoint2D::jointSpeed() const {
  if (!link_.joint) return 0;
  return static_cast<const b2RevoluteJoint*>(link_.joint)->GetJointSpeed() * kRadToDeg;
}

}  // namespace eng
