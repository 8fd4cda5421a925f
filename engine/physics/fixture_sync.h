#pragma once
// Inside the physics folder only: colliders and their Box2D fixtures. A live collider is one
// fixture, on the body of the nearest rigid body up its parent chain or, without one (scenery),
// on one of the shared static bodies, in world coordinates; scenery that something moved has a
// static body of its own that follows the collider's transform instead. A fixture is made
// again only when the collider's shape really changed (shapes.h); friction, bounciness and the
// layer are changed on the fixture in place.
//
// The shared static bodies stand at the origin and hold at most kSceneryPerBody fixtures each:
// Box2D takes a fixture off its body by walking the body's list of fixtures (and its contacts),
// so a piece of scenery that goes costs a walk of bounded length however large the scene,
// while Box2D's per-step walks over its bodies grow by one body per kSceneryPerBody pieces.
//
// A collider's settings are written through setters that queue it (Collider2D::changed), and
// the transform watch names the colliders whose transforms moved, so a sync looks only at
// those. Objects that were activated, deactivated, moved to another layer or began to be
// destroyed queue their own colliders the same way.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_access.h"

namespace eng::physics_detail {

class FixtureSync {
 public:
  static constexpr int kSceneryPerBody = PhysicsWorld::kSceneryPerBody;

  explicit FixtureSync(PhysicsWorld::Impl& w) : w_(w) {}

  void track(Collider2D& c);
  void untrack(Collider2D& c);
  // After the transform watch was cleared: every collider holds its transform again.
  void holdAgain();

  // Brings the fixtures of changed colliders up to date (of every one when `all`).
  void sync(bool all);
  // The collider's shape or settings changed: it is looked at by the next sync.
  void changed(Collider2D& c);
  // The collider's fixture (and its own static body, if it has one) goes.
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
      if (t.c && Access::link(*t.c).bodyOwner == rb) on.emplace_back(t.c);
    for (auto& r : on)
      if (Collider2D* c = r.get()) f(*c);
  }

  // Shared static bodies in the Box2D world now (an empty one goes at once).
  int sharedBodyCount() const { return static_cast<int>(shared_.size() - freeShared_.size()); }

  int64_t made() const { return made_; }
  int64_t updated() const { return updated_; }
  int64_t fullSyncs() const { return fullSyncs_; }

 private:
  struct Tracked {
    Collider2D* c;  // nullptr: a hole left by one that was untracked
    int watch;
  };
  static constexpr size_t kFewHoles = 64;
  static bool liveOf(const Collider2D& c);
  // Queues the colliders at and below o.
  void queueBelow(GameObject& o);
  void syncOne(Tracked& t);
  // The fixture goes; a static body of its own stays.
  void dropFixture(Collider2D& c);
  // The static body of a moved piece of scenery, where its transform is now; true when the
  // body was moved.
  bool placeOwnBody(Collider2D& c, const Pose& pose);

  // A shared static body with room for one more fixture, counted in; its index.
  int takeShared();
  // One fixture fewer on shared body i; an empty body goes.
  void leaveShared(int i);

  struct Shared {
    b2Body* body = nullptr;  // nullptr: a free entry
    int fixtures = 0;
    int open = -1;  // its place in open_ while it has room, or -1
  };

  PhysicsWorld::Impl& w_;
  std::vector<Shared> shared_;
  std::vector<int> open_;        // shared bodies with room, the one to fill next last
  std::vector<int> freeShared_;  // entries of shared_ without a body
  std::vector<Tracked> list_;
  size_t holes_ = 0;
  std::vector<Collider2D*> queue_;  // changed since the last sync
  int filterVersion_ = 0, syncedFilter_ = 0;
  std::vector<Ref<GameObject>> ownerChanges_;
  int64_t made_ = 0, updated_ = 0, fullSyncs_ = 0;
};

}  // namespace eng::physics_detail
