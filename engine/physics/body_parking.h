#pragma once
// Inside the physics folder only: sleeping bodies far from everything awake are parked, taken
// out of Box2D's world altogether, so that Box2D's per-step walks over contacts and bodies grow
// with what is near the action, not with the size of the level.
//
// Every few steps the region where something may happen soon is measured: the boxes of the
// awake bodies, grown by a margin and by the way they can travel before the next look. A
// sleeping dynamic body outside it, without joints and without a touching trigger pair, is
// parked; a parked body inside it comes back. The parked bodies' boxes are kept in a tree of
// their own, so a look costs the awake bodies and what lies near them, not every parked body.
// A parked body also comes back at once when the game touches it (a move, a force, a velocity,
// a wake, a new shape or joint on it, a shape made or moved over it, or taken from under it).
//
// A parked body waits in the lot: a second Box2D world that is never stepped, where it stands
// switched off (so without proxies or contacts there) as a copy of itself (type, pose,
// damping, gravity scale, flags, its fixtures with their shapes, filters, surfaces, densities
// and sensor flags, its mass data; asleep, so without velocity or force), and the links to it
// (the rigid body's, its colliders' fixtures) point at the copy. Whatever reads or sets a value
// that needs no simulation reads or sets the copy; whatever needs the simulation brings the
// body back first. Queries see the parked shapes through a small tree of their own, so ray
// casts and point tests hit them exactly as before.
//
// Coming back is made as the body was: the pose, the sleep, no trigger callbacks; the
// contacts the body rested on are made again at once, touching, with the impulses they held,
// so a prop resting on the road stays resting and is pushed as it would have been.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_access.h"

namespace eng::physics_detail {

class BodyParking {
 public:
  explicit BodyParking(PhysicsWorld::Impl& w);
  ~BodyParking();
  BodyParking(const BodyParking&) = delete;
  BodyParking& operator=(const BodyParking&) = delete;

  // Steps between two looks at the region.
  static constexpr int kLookEvery = PhysicsWorld::kParkingLookEvery;
  // Metres kept round every awake body's box beyond the way it can travel.
  static constexpr float kMargin = 2.0f;

  // Off: every parked body comes back and none is parked again.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  // Before a step, after the sync: looks at the region when due.
  void update(const std::vector<Rigidbody2D*>& live);
  // The next update looks at the region (something moved, was made or was thrown).
  void lookSoon() { countdown_ = 0; }

  static bool parked(const Rigidbody2D& rb) { return Access::link(const_cast<Rigidbody2D&>(rb)).parked >= 0; }
  // Back into Box2D as it was. The rigid body's b2Body and its fixtures are new ones then:
  // pointers to them read before are stale.
  void unpark(Rigidbody2D& rb);
  // The rigid body and its colliders go (or leave the simulation for good): its copy in the
  // lot goes with its fixtures, and the links to them are cleared, without coming back.
  void forget(Rigidbody2D& rb);
  // f is about to go: the parked bodies it touches come back first, so that its contacts with
  // them end as Box2D ends them (trigger pairs told, resting bodies woken).
  void fixtureGoing(b2Fixture* f);
  // Brings back every parked body whose shapes' boxes overlap `box`.
  void unparkOverlapping(const b2AABB& box);

  // Parked fixtures whose boxes a ray or a box meets (candidates; the caller tests shapes).
  template <typename F>
  void eachFixtureOnRay(const b2Vec2& from, const b2Vec2& to, F&& f) const;
  template <typename F>
  void eachFixtureIn(const b2AABB& box, F&& f) const;

  // The world the parked bodies wait in; nullptr before anything was parked.
  const b2World* lot() const { return lot_.get(); }
  int parkedCount() const { return static_cast<int>(parked_.size()); }

 private:
  // A contact a parked body rested on, named by its colliders (their fixtures change as
  // bodies are parked and come back).
  struct SavedContact {
    Collider2D *a, *b;
    int childA, childB;
    bool sensor;
    b2Manifold manifold;  // as Box2D last updated it, with the impulses it warm-starts from
  };
  struct Parked {
    Rigidbody2D* rb;
    b2AABB box;
    int boxProxy;  // in boxes_
    std::vector<int> proxies;  // its fixtures in tree_
    std::vector<SavedContact> contacts;
  };
  bool mayPark(b2Body* b) const;
  void park(Rigidbody2D& rb);
  void release(int slot);  // its box out of the tree, the entry out of the list
  void restoreContacts(b2Body* b, const std::vector<SavedContact>& saved);
  // A copy of `from` in `to`, asleep and switched on or off, with copies of its fixtures in the
  // same order and its mass data; the rigid body and its colliders are linked to the copy.
  b2Body* moveBody(b2Body* from, b2World& to, bool enabled, Rigidbody2D& rb);
  // The saved contacts no longer name their colliders (ColliderLink::parkedContacts).
  static void uncount(const std::vector<SavedContact>& saved);
  // The parked bodies whose boxes overlap `box`, into found_, latest parked first.
  void findOverlapping(const b2AABB& box);

  PhysicsWorld::Impl& w_;
  std::unique_ptr<b2World> lot_;  // made when the first body parks
  std::vector<Parked> parked_;
  b2DynamicTree tree_;   // the parked fixtures, for queries
  b2DynamicTree boxes_;  // the parked bodies' boxes, for the looks
  std::vector<b2AABB> region_;  // kept between looks so that a look allocates nothing
  std::vector<b2Body*> sleepers_;
  std::vector<int> found_;
  std::vector<Rigidbody2D*> back_;
  std::vector<b2Fixture*> fixtures_;
  int countdown_ = 0;
  bool enabled_ = true;
};

template <typename F>
void BodyParking::eachFixtureOnRay(const b2Vec2& from, const b2Vec2& to, F&& f) const {
  if (parked_.empty()) return;
  struct Cb {
    const b2DynamicTree* tree;
    F* f;
    float RayCastCallback(const b2RayCastInput& in, int32 id) {
      (*f)(static_cast<b2Fixture*>(tree->GetUserData(id)));
      return in.maxFraction;
    }
  } cb{&tree_, &f};
  b2RayCastInput in;
  in.p1 = from;
  in.p2 = to;
  in.maxFraction = 1.0f;
  tree_.RayCast(&cb, in);
}

template <typename F>
void BodyParking::eachFixtureIn(const b2AABB& box, F&& f) const {
  if (parked_.empty()) return;
  struct Cb {
    const b2DynamicTree* tree;
    F* f;
    bool QueryCallback(int32 id) {
      (*f)(static_cast<b2Fixture*>(tree->GetUserData(id)));
      return true;
    }
  } cb{&tree_, &f};
  tree_.Query(&cb, box);
}

}  // namespace eng::physics_detail
