/*
 * Keeps the Box2D joints in step with the tracked joint components. sync passes each one to
 * syncOne, which finds the two bodies, drops a joint whose inputs differ from the made* values in
 * its link, and builds a new one through make. Access then puts spring, limits and motor on the
 * live joint, after it is made and again when a component's setter changes them, so those changes
 * need no rebuild.
 */
#include "engine/physics/joint_sync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world_core.h"
#include "engine/physics/physics_impl.h"

namespace eng::physics_detail {

void JointSync::track(Joint2D& j) {
  auto& L = Access::link(j);
  L.physics = &w_.owner;
  L.slot = static_cast<int>(list_.size());
  list_.push_back(&j);
}

// Entries after the removed one move down a place, so their stored slots are rewritten. A slot of
// -1 makes a second call do nothing.
void JointSync::untrack(Joint2D& j) {
  auto& L = Access::link(j);
  if (L.slot < 0) return;
  list_.erase(list_.begin() + L.slot);
  for (size_t i = static_cast<size_t>(L.slot); i < list_.size(); ++i) Access::link(*list_[i]).slot = static_cast<int>(i);
  L.slot = -1;
  L.physics = nullptr;
}

void JointSync::drop(Joint2D& j) {
  auto& L = Access::link(j);
  if (L.joint) w_.b2w.DestroyJoint(L.joint);
  L.joint = nullptr;
}

void JointSync::sync() {
  for (size_t i = 0; i < list_.size(); ++i) syncOne(*list_[i]);
}

void JointSync::syncOne(Joint2D& j) {
  auto& L = Access::link(j);
  // The component lookup is repeated only when the version of the rigid bodies has changed.
  if (L.ownersVersion != w_.bodies.ownersVersion()) {
    L.foundA = j.gameObject().findComponent<Rigidbody2D>();
    L.ownersVersion = w_.bodies.ownersVersion();
  }
  Rigidbody2D* a = L.foundA;
  Rigidbody2D* b = j.connectedBody.get();
  // A reference never set means the world, so ground stands in for B. One that was set but no
  // longer resolves leaves bb null, and the joint goes instead of being pinned to the world.
  const bool toWorld = !j.connectedBody.wasSet();
  b2Body* ba = a ? Access::link(*a).body : nullptr;
  b2Body* bb = b ? Access::link(*b).body : (toWorld ? w_.ground : nullptr);
  const bool want = j.isActiveAndEnabled() && ba && bb && ba != bb && !going(j.gameObject());
  // connectedAnchor is compared only without auto-configure; with it, the field is an output
  // written below.
  if (L.joint && (!want || L.madeA != a || L.madeB != b || L.madeAnchor != j.anchor ||
                  L.madeCollision != j.enableCollision || L.madeAuto != j.autoConfigureConnectedAnchor ||
                  (!j.autoConfigureConnectedAnchor && L.madeConnectedAnchor != j.connectedAnchor)))
    drop(j);
  if (!a && !L.warned && j.isActiveAndEnabled()) {
    L.warned = true;
    w_.world.log().error(j.typeName() + " on \"" + j.gameObject().path() +
                         "\" needs a Rigidbody2D on the same object; it joins nothing");
  }
  if (!want || L.joint) return;
  ba = Access::link(*a).body;
  bb = b ? Access::link(*b).body : w_.ground;
  const vec2 worldAnchor = vec2(j.transform().transformPoint(vec3(j.anchor, 0)));
  b2Vec2 localB;
  if (j.autoConfigureConnectedAnchor) {
    localB = bb->GetLocalPoint(toB2(worldAnchor));
    // The transform's space includes scale, a Box2D body's does not: with B unturned at (1,0),
    // scale 2, and the anchor at world (4,0), connectedAnchor is (1.5,0) but localB is (3,0).
    j.connectedAnchor = b ? vec2(b->transform().inverseTransformPoint(vec3(worldAnchor, 0))) : worldAnchor;
  } else if (b) {
    localB = bb->GetLocalPoint(toB2(vec2(b->transform().transformPoint(vec3(j.connectedAnchor, 0)))));
  } else {
    // Using the world point unchanged relies on ground standing unturned at the origin.
    localB = toB2(j.connectedAnchor);
  }
  b2Joint* made = make(j, ba, bb, toB2(worldAnchor), localB);
  if (!made) return;
  L.joint = made;
  L.madeA = a;
  L.madeB = b;
  L.madeAnchor = j.anchor;
  L.madeConnectedAnchor = j.connectedAnchor;
  L.madeCollision = j.enableCollision;
  L.madeAuto = j.autoConfigureConnectedAnchor;
  // Must follow the assignment of L.joint, without which it returns at once; make sets no spring,
  // limits or motor.
  Access::applyJointSettings(j);
}

b2Joint* JointSync::make(Joint2D& j, b2Body* ba, b2Body* bb, const b2Vec2& worldAnchor, const b2Vec2& localB) {
  switch (j.jointKind()) {
    case JointKind2D::Wheel: {
      b2WheelJointDef d;
      d.bodyA = ba;
      d.bodyB = bb;
      d.collideConnected = j.enableCollision;
      d.localAnchorA = ba->GetLocalPoint(worldAnchor);
      d.localAnchorB = localB;
      const float angle = Access::suspension(static_cast<WheelJoint2D&>(j)).angle * kDegToRad;
      // The axis is a world direction stored in A's frame: 90 degrees is (0,1) in the world, but
      // (1,0) locally if A is itself turned by 90.
      d.localAxisA = ba->GetLocalVector(b2Vec2(std::cos(angle), std::sin(angle)));
      d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
      return w_.b2w.CreateJoint(&d);
    }
    case JointKind2D::Hinge: {
      b2RevoluteJointDef d;
      d.bodyA = ba;
      d.bodyB = bb;
      d.collideConnected = j.enableCollision;
      d.localAnchorA = ba->GetLocalPoint(worldAnchor);
      d.localAnchorB = localB;
      // Makes the present pose angle zero: with A at 10 degrees and B at 40, the reference is 30.
      d.referenceAngle = bb->GetAngle() - ba->GetAngle();
      d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
      return w_.b2w.CreateJoint(&d);
    }
  }
  return nullptr;
}

// ====================================================================== Access

void Access::applyJointSettings(Joint2D& j) {
  b2Joint* bj = j.link_.joint;
  if (!bj) return;
  switch (j.jointKind()) {
    case JointKind2D::Wheel: {
      auto& wheel = static_cast<WheelJoint2D&>(j);
      auto* wj = static_cast<b2WheelJoint*>(bj);
      const JointSuspension2D& s = wheel.suspension_;
      if (s.frequency > 0) {
        float stiffness = 0, damping = 0;
        // Stiffness depends on the bodies' masses at this moment: two of 2 kg have a reduced mass
        // of 1, so 2 Hz gives about 158 N/m.
        b2LinearStiffness(stiffness, damping, s.frequency, std::max(0.0f, s.dampingRatio), wj->GetBodyA(), wj->GetBodyB());
        wj->EnableLimit(false);
        wj->SetStiffness(stiffness);
        wj->SetDamping(damping);
      } else {  // a rigid axle
        wj->SetStiffness(0);
        wj->SetDamping(0);
        wj->SetLimits(0, 0);
        wj->EnableLimit(true);
      }
      applyJointMotor(j);
      return;
    }
    case JointKind2D::Hinge: {
      auto& hinge = static_cast<HingeJoint2D&>(j);
      auto* rj = static_cast<b2RevoluteJoint*>(bj);
      // Limits given in reverse are put in order, so min 90 and max -30 allow -30 to 90.
      const float lo = std::min(hinge.limits_.min, hinge.limits_.max), hi = std::max(hinge.limits_.min, hinge.limits_.max);
      rj->SetLimits(lo * kDegToRad, hi * kDegToRad);
      rj->EnableLimit(hinge.useLimits_);
      applyJointMotor(j);
      return;
    }
  }
}

// What a motor's speed or torque changes, which a car's controller sets every step: the
// motor alone, the bodies woken as by every joint setting.
void Access::applyJointMotor(Joint2D& j) {
  b2Joint* bj = j.link_.joint;
  if (!bj) return;
  switch (j.jointKind()) {
    case JointKind2D::Wheel: {
      auto& wheel = static_cast<WheelJoint2D&>(j);
      auto* wj = static_cast<b2WheelJoint*>(bj);
      wj->EnableMotor(wheel.useMotor_);
      wj->SetMotorSpeed(wheel.motor_.motorSpeed * kDegToRad);
      wj->SetMaxMotorTorque(std::max(0.0f, wheel.motor_.maxMotorTorque));
      break;
    }
    case JointKind2D::Hinge: {
      auto& hinge = static_cast<HingeJoint2D&>(j);
      auto* rj = static_cast<b2RevoluteJoint*>(bj);
      rj->EnableMotor(hinge.useMotor_);
      rj->SetMotorSpeed(hinge.motor_.motorSpeed * kDegToRad);
      rj->SetMaxMotorTorque(std::max(0.0f, hinge.motor_.maxMotorTorque));
      break;
    }
  }
  // Runs even when no value differs, so setting a motor every step keeps both bodies awake.
  bj->GetBodyA()->SetAwake(true);
  bj->GetBodyB()->SetAwake(true);
}

}  // namespace eng::physics_detail
