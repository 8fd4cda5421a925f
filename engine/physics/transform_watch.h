#pragma once
// Inside the physics folder only: which of the transforms the physics world depends on have
// moved since it last looked.
//
// A transform keeps its local position, rotation and scale in public fields that scripts,
// tweens, animators and scene code write directly, so a write raises no flag. The watch keeps
// a copy of those values for every transform a tracked rigid body or collider sits on (one
// entry per transform, shared by everything below it; parents come before their children)
// and compares them in one pass over a flat list: no matrices, no trigonometry. Only what the
// pass finds moved is brought up to date.
//
// An entry is held by each body or collider that sits on it or below it, and is never read
// once nothing holds it: the physics world lets go of an object's entries before the object
// goes. After a change of the hierarchy the watch is cleared and held again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Transform;
}

namespace eng::physics_detail {

class TransformWatch {
 public:
  static constexpr int kNone = -1;

  // The entry of `t`, made (with its parents' entries) when it has none; `t` and its parents
  // are held until release().
  int hold(Transform& t);
  void release(int entry);
  // Forgets every entry; what held them must hold again.
  void clear();
  // True when so many entries are no longer held that clearing and holding again pays.
  bool wasteful() const { return dead_ > live_ + 64; }

  // Compares every held entry with its copy and takes the new values. Its answers below hold
  // until the next look().
  void look();
  // The transform or one of its parents was moved by anything but the physics writing back a
  // body's pose: what the shape of a collider on it depends on.
  bool movedByOthers(int e) const { return e == kNone || entries_[e].others; }
  // The transform was moved by anything but the physics writing this same transform: where
  // a rigid body must be pushed to.
  bool movedUnderBody(int e) const {
    if (e == kNone) return true;
    const Entry& n = entries_[e];
    return n.changed || (n.parent != kNone && entries_[n.parent].world);
  }
  // The transform's object or one of its parents is being destroyed.
  bool going(int e) const { return e != kNone && entries_[e].going; }

  // The physics has just written this transform (a body's pose after a step): the copy is
  // taken again, and the next look() tells what lies below it that it moved.
  void wrote(int e);

  int size() const { return live_; }

 private:
  struct Entry {
    Transform* t = nullptr;
    int parent = kNone;
    int holders = 0;
    vec3 position{0.0f};
    quat rotation{glm::identity<quat>()};
    vec3 scale{1.0f};
    bool changed = false;  // its own values changed, found by the last look
    bool others = false;   // changed, or a parent moved by others
    bool world = false;    // changed, written by the physics, or a parent moved at all
    bool wrote = false;    // written by the physics since the last look
    bool going = false;
  };
  void take(Entry& e);
  void adjust(int e, int by);

  std::vector<Entry> entries_;
  std::unordered_map<const Transform*, int> index_;
  int live_ = 0, dead_ = 0;
};

}  // namespace eng::physics_detail
