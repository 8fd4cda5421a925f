#pragma once
// Inside the physics folder only: which of the transforms the physics world depends on have
// moved since it last looked.
//
// The watch has one entry for every transform a tracked rigid body or collider sits on, and
// for each of their parents (shared by everything below it). A transform with an entry tells
// the watch when its local values are written (Transform::watch), and the entry is queued.
// look() takes the queue and marks the queued entries and the entries below them, so that a
// moved parent reaches the bodies and colliders of its children; entries nothing wrote are
// never visited. The physics writing a body's pose back after a step is told apart from every
// other write (writing()/wrote()): it moves what lies below the body, not the body, and
// is not queued at all when no other body lies below (the colliders below sit on the body).
//
// An entry is held by each body or collider that sits on it or below it, and is never read
// once nothing holds it: the physics world lets go of an object's entries before the object
// goes. After a change of the hierarchy the watch is cleared and held again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/transform.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
}  // namespace eng

namespace eng::physics_detail {

class TransformWatch final : public TransformWatcher {
 public:
  static constexpr int kNone = -1;

  // With room for the writes of a few dozen moving transforms a step from the start.
  TransformWatch() {
    queue_.reserve(64);
    moved_.reserve(64);
  }
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;
  ~TransformWatch() { clear(); }

  // The entry of `t`, made (with its parents' entries) when it has none; `t` and its parents
  // are held until release(). The body or collider named sits on `t` itself.
  int hold(Transform& t, Rigidbody2D& sitter);
  int hold(Transform& t, Collider2D& sitter);
  void release(int entry, Rigidbody2D& sitter);
  void release(int entry, Collider2D& sitter);
  // Forgets every entry; what held them must hold again.
  void clear();
  // True when so many entries are no longer held that clearing and holding again pays.
  bool wasteful() const { return dead_ > live_ + 64; }

  // Takes the writes since the last look. Its answers below hold until the next look().
  void look();
  // The entries the last look found moved: written, or below one that was.
  const std::vector<int>& moved() const { return moved_; }
  const std::vector<Rigidbody2D*>& bodiesOn(int e) const { return entries_[e].bodies; }
  const std::vector<Collider2D*>& collidersOn(int e) const { return entries_[e].colliders; }
  // The transform or one of its parents was moved by anything but the physics writing back a
  // body's pose: what the shape of a collider on it depends on.
  bool movedByOthers(int e) const { return e == kNone || (fresh(e) && entries_[e].others); }
  // The transform was moved by anything but the physics writing this same transform: where
  // a rigid body must be pushed to.
  bool movedUnderBody(int e) const {
    if (e == kNone) return true;
    const Entry& n = entries_[e];
    return fresh(e) && (n.changed || n.underWorld);
  }

  // The physics is about to write this transform (a body's pose after a step; kNone: it is
  // done), and has written it: such a write moves what lies below it, not the body itself.
  void writing(int e) { writing_ = e; }
  void wrote(int e);

  void transformWritten(int entry) override;
  void transformGone(int entry) override { entries_[entry].t = nullptr; }

  int size() const { return live_; }

 private:
  struct Entry {
    Transform* t = nullptr;  // nullptr once it went
    int parent = kNone;
    int holders = 0;
    int bodiesBelow = 0;  // bodies held on entries below this one
    std::vector<int> children;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    // Written since the last look, by others or by the physics; in the queue.
    bool pendingChanged = false, pendingWrote = false, queued = false;
    // What the look stamped `stamp` found; read only while the stamp is the last look's.
    uint32_t stamp = 0;
    bool changed = false;     // its own values written by others
    bool wroteBack = false;   // written by the physics
    bool underOthers = false, underWorld = false;  // a parent moved by others / at all
    bool others = false;      // changed or underOthers
    bool world = false;       // changed, written by the physics, or a parent moved at all
  };
  bool fresh(int e) const { return entries_[e].stamp == stamp_; }
  int hold(Transform& t);
  void adjust(int e, int by);
  void raise(int e, bool changed, bool wroteBack, bool underOthers, bool underWorld);

  std::vector<Entry> entries_;
  std::unordered_map<const Transform*, int> index_;
  std::vector<int> queue_, moved_;
  uint32_t stamp_ = 1;
  int writing_ = kNone;
  int live_ = 0, dead_ = 0;
};

}  // namespace eng::physics_detail
