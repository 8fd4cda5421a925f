#pragma once
// Inside the physics folder only: rigid bodies and their Box2D bodies. A body is made the
// first time its rigid body is in the simulation, switched off while it is not, pushed to its
// transform when something other than the physics moved that, and writes its pose back to
// the transform after each step.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_access.h"

namespace eng::physics_detail {

class BodySync {
 public:
  explicit BodySync(PhysicsWorld::Impl& w) : w_(w) {}

  void track(Rigidbody2D& rb);
  void untrack(Rigidbody2D& rb);
  // After the transform watch was cleared: every body holds its transform again.
  void holdAgain();

  // Makes bodies for rigid bodies that joined the simulation, switches those that left or
  // came back, and pushes into Box2D the transforms moved since the last sync (every one
  // when `all`). Only the bodies on moved transforms and those whose objects changed are
  // visited, unless a body was tracked or switched since.
  void sync(bool all);
  // A body's own settings took it into or out of the simulation: the next sync looks at all.
  void sweepNext() { sweep_ = true; }
  // The body's object was activated, deactivated or began to be destroyed: the next sync
  // looks at it.
  void changed(Rigidbody2D& rb);
  // The fixtures on rb's body changed: its mass is spread again before the next step.
  void massChanged(Rigidbody2D& rb);
  void applyMassWhereDirty();
  int64_t fullSyncs() const { return fullSyncs_; }
  // The tracked bodies that Box2D simulates now (made, in the simulation), in the order
  // they were tracked.
  const std::vector<Rigidbody2D*>& live();
  // A body joined or left that set.
  void liveChanged() { liveDirty_ = true; }
  // A script asked a body to move (MovePosition, MoveRotation) in the next step.
  void moveAsked() { movesAsked_ = true; }
  // Before a Box2D step: moves asked for, frozen velocities.
  void prepare(float dt);
  // After a Box2D step: frozen coordinates back, moves finished, the transforms written.
  void writeBack();

  b2Body* make(Rigidbody2D& rb);
  void drop(Rigidbody2D& rb);
  static bool live(const Rigidbody2D& rb) {
    return rb.simulated() && rb.gameObject().activeInHierarchy() && !rb.gameObject().isBeingDestroyed();
  }

  // Changes whenever a rigid body is tracked, untracked, made or dropped, or the hierarchy
  // changed: colliders and joints look for the body they sit on again.
  uint32_t ownersVersion() const { return ownersVersion_; }
  // Any collider may sit on another body now (the hierarchy changed).
  void ownersChanged() {
    ++ownersVersion_;
    everyOwner_ = true;
  }
  // The colliders at and below rb's object may sit on another body now.
  void ownersChangedBelow(Rigidbody2D& rb) {
    ++ownersVersion_;
    changedBelow_.emplace_back(&rb.gameObject());
  }
  // What changed since the last call: true for every collider, else the objects at and
  // below which they did (entries may be empty: objects that went).
  bool takeOwnerChanges(std::vector<Ref<GameObject>>& below) {
    const bool every = everyOwner_;
    everyOwner_ = false;
    below.swap(changedBelow_);
    changedBelow_.clear();
    return every;
  }

 private:
  struct Tracked {
    Rigidbody2D* rb;
    int watch;
    bool pending;  // moved or switched while out of the simulation: compare when back
  };
  void push(Rigidbody2D& rb);
  void syncOne(Tracked& t, bool all);
  void prepareOne(Rigidbody2D& rb, float dt);
  bool writeBackOne(Rigidbody2D& rb);

  PhysicsWorld::Impl& w_;
  std::vector<Tracked> list_;
  uint32_t ownersVersion_ = 0;
  bool everyOwner_ = true;
  std::vector<Ref<GameObject>> changedBelow_;
  std::vector<Rigidbody2D*> changed_;  // to be looked at by the next sync
  std::vector<Rigidbody2D*> massDirty_;  // whose mass is to be spread again
  bool sweep_ = true;
  int64_t fullSyncs_ = 0;
  std::vector<Rigidbody2D*> live_;
  // Beside live_: their Box2D bodies, and whether each was awake when the last step began (a
  // body that sleeps through a step is neither prepared nor written back).
  std::vector<b2Body*> liveBodies_;
  std::vector<uint8_t> awakeBefore_;
  bool liveDirty_ = true;
  bool movesAsked_ = true;
};

}  // namespace eng::physics_detail
