#pragma once
// Inside the physics folder only: the state of one physics world, split the way Box2D splits
// the domain. PhysicsWorld (physics_world.cpp) runs the step over these parts:
//   watch     transform_watch   which transforms moved since the last sync
//   bodies    body_sync         rigid bodies <-> b2Body: made, switched, pushed, written back
//   fixtures  fixture_sync      colliders <-> b2Fixture, on their body or a static body of their own
//             shapes            a collider's shape in its body's frame, and when it really changed
//   joints    joint_sync        wheel and hinge joints <-> b2Joint
//   triggers  trigger_contacts  sensor contacts -> OnTriggerEnter2D / OnTriggerExit2D
//   queries   physics_queries   ray casts and point tests
#include <cstdint>

#include "engine/physics/body_sync.h"
#include "engine/physics/fixture_sync.h"
#include "engine/physics/joint_sync.h"
#include "engine/physics/physics_access.h"
#include "engine/physics/transform_watch.h"
#include "engine/physics/trigger_contacts.h"

namespace eng {

struct PhysicsWorld::Impl final : b2DestructionListener, b2ContactFilter {
  Impl(WorldCore& w, PhysicsWorld& o);

  // Box2D removed these along with a body: forget them.
  void SayGoodbye(b2Joint* j) override;
  void SayGoodbye(b2Fixture* f) override;
  // Box2D's own filter bits are 16 wide; the 32 layers are matched here instead.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  // Brings the Box2D world up to date with what moved or changed in the scene since the
  // last sync (see physics_world.h, step 1).
  void sync();
  // The same without the joints, which no query sees: what ray casts and point tests need.
  void syncShapes();
  void step(float dt);

  WorldCore& world;
  PhysicsWorld& owner;
  b2World b2w;
  // The world's fixed point for joints without a connected body. (Scenery stands on bodies of
  // its own, fixture_sync.h: a joint to the ground that does not collide connected would keep
  // its body from touching every piece of scenery.)
  b2Body* ground = nullptr;
  physics_detail::TransformWatch watch;
  physics_detail::BodySync bodies;
  physics_detail::FixtureSync fixtures;
  physics_detail::JointSync joints;
  physics_detail::TriggerContacts triggers;
  bool tornDown = false;

 private:
  uint32_t watchedHierarchy_ = ~0u;  // the hierarchy version the watch was built for
};

}  // namespace eng
