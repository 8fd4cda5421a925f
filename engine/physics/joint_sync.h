#pragma once
// Inside the physics folder only: wheel and hinge joints and their Box2D joints. A joint is
// made when both its bodies are in the simulation and it is enabled on an active object, and
// made again from the new values when its bodies, anchors or collision flag change.
#include <vector>

#include "engine/physics/physics_access.h"

namespace eng::physics_detail {

class JointSync {
 public:
  explicit JointSync(PhysicsWorld::Impl& w) : w_(w) {}

  void track(Joint2D& j);
  void untrack(Joint2D& j);
  // Makes, keeps or removes every joint's Box2D joint (a few comparisons for each).
  void sync();
  void drop(Joint2D& j);

 private:
  void syncOne(Joint2D& j);
  b2Joint* make(Joint2D& j, b2Body* a, b2Body* b, const b2Vec2& worldAnchor, const b2Vec2& localB);

  PhysicsWorld::Impl& w_;
  std::vector<Joint2D*> list_;
};

}  // namespace eng::physics_detail
