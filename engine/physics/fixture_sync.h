#pragma once
// Inside the physics folder only: colliders and their Box2D fixtures. A live collider is one
// fixture, on the body of the nearest rigid body up its parent chain or, without one, on a
// static body of its own that follows the collider's transform. A fixture is made again only
// when the collider's shape really changed (shapes.h); friction, bounciness and the layer are
// changed on the fixture in place.
//
// A collider's settings are public fields, so each sync compares the few values a fixture
// depends on (shape, offset, surface, trigger flag, layer, whether it is live) with those it
// was last brought up to date with; only a collider whose values or transform changed is
// looked at further.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/physics_access.h"

namespace eng::physics_detail {

class FixtureSync {
 public:
  explicit FixtureSync(PhysicsWorld::Impl& w) : w_(w) {}

  void track(Collider2D& c);
  void untrack(Collider2D& c);
  // After the transform watch was cleared: every collider holds its transform again.
  void holdAgain();

  // Brings the fixtures of changed colliders up to date (of every one when `all`).
  void sync(bool all);
  // The collider's fixture (and its own static body) goes.
  void drop(Collider2D& c);
  // The rigid body the collider moves with, or nullptr.
  Rigidbody2D* bodyOwnerOf(Collider2D& c);
  // Box2D leaves resting bodies asleep when a shape appears or moves beside them, and a
  // sleeping body makes no new contacts: wakes what is around the fixture.
  void wakeAround(b2Fixture* f);
  // The collision matrix changed: every fixture is filtered again at the next sync.
  void filterChanged() { ++filterVersion_; }

  // The colliders whose fixtures sit on rb.
  template <class F>
  void forEachOn(const Rigidbody2D* rb, F&& f) {
    std::vector<Ref<Collider2D>> on;
    for (const Tracked& t : list_)
      if (Access::link(*t.c).bodyOwner == rb) on.emplace_back(t.c);
    for (auto& r : on)
      if (Collider2D* c = r.get()) f(*c);
  }

  int64_t made() const { return made_; }
  int64_t updated() const { return updated_; }

 private:
  // What a collider's fixture depends on besides its transform, bit for bit: offset, size,
  // friction, bounciness, layer, and the trigger and live flags.
  using Fields = std::array<uint32_t, 8>;
  struct Tracked {
    Collider2D* c;
    int watch;
    Fields seen;
  };
  static Fields fieldsOf(const Collider2D& c, bool going);
  void syncOne(Collider2D& c, bool live);

  PhysicsWorld::Impl& w_;
  std::vector<Tracked> list_;
  int filterVersion_ = 0, syncedFilter_ = 0;
  uint32_t syncedOwners_ = ~0u;
  int64_t made_ = 0, updated_ = 0;
};

}  // namespace eng::physics_detail
