#include "engine/physics/transform_watch.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng::physics_detail {

void TransformWatch::take(Entry& e) {
  e.position = e.t->localPosition;
  e.rotation = e.t->localRotation;
  e.scale = e.t->localScale;
}

void TransformWatch::adjust(int e, int by) {
  for (; e != kNone; e = entries_[e].parent) {
    Entry& n = entries_[e];
    const bool wasHeld = n.holders > 0;
    n.holders += by;
    const bool held = n.holders > 0;
    if (wasHeld != held) {
      live_ += held ? 1 : -1;
      dead_ += held ? -1 : 1;
    }
  }
}

int TransformWatch::hold(Transform& t) {
  int e = kNone;
  if (auto it = index_.find(&t); it != index_.end()) {
    if (entries_[it->second].holders > 0) {
      e = it->second;
    } else {
      index_.erase(it);  // a transform that went; this one may sit elsewhere
    }
  }
  if (e == kNone) {
    const int parent = t.parent() ? hold(*t.parent()) : kNone;  // parents first
    e = static_cast<int>(entries_.size());
    Entry n;
    n.t = &t;
    n.parent = parent;
    take(n);
    entries_.push_back(n);
    ++dead_;  // counted live by adjust() below
    index_[&t] = e;
    adjust(e, 1);
    if (parent != kNone) adjust(parent, -1);  // the parent was held for this entry's sake only
    return e;
  }
  adjust(e, 1);
  return e;
}

void TransformWatch::release(int e) {
  if (e != kNone) adjust(e, -1);
}

void TransformWatch::clear() {
  entries_.clear();
  index_.clear();
  live_ = dead_ = 0;
}

namespace {

// Bit for bit: cheaper than comparing floats, and a value that is not a number reads as
// unchanged while it stays the same.
template <class T>
bool same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void TransformWatch::look() {
  for (Entry& e : entries_) {
    if (e.holders == 0) continue;  // its transform may be gone
    const Transform& t = *e.t;
    const bool changed = !same(t.localPosition, e.position) || !same(t.localRotation, e.rotation) || !same(t.localScale, e.scale);
    if (changed) take(e);
    const Entry* p = e.parent != kNone ? &entries_[e.parent] : nullptr;
    e.changed = changed;
    e.others = changed || (p && p->others);
    e.world = changed || e.wrote || (p && p->world);
    e.going = t.gameObject().isBeingDestroyed() || (p && p->going);
    e.wrote = false;
  }
}

void TransformWatch::wrote(int e) {
  if (e == kNone) return;
  take(entries_[e]);
  entries_[e].wrote = true;
}

}  // namespace eng::physics_detail
