#include "engine/physics/transform_watch.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace eng::physics_detail {

void TransformWatch::adjust(int e, int by) {
  for (; e != kNone; e = entries_[e].parent) {
    Entry& n = entries_[e];
    const bool wasHeld = n.holders > 0;
    n.holders += by;
    const bool held = n.holders > 0;
    if (wasHeld != held) {
      live_ += held ? 1 : -1;
      dead_ += held ? -1 : 1;
      // Let go of the transform while it is still there: a dead entry is never read.
      if (!held && n.t) {
        n.t->watch(nullptr, kNone);
        n.t = nullptr;
      }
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
    entries_.push_back(std::move(n));
    if (parent != kNone) entries_[parent].children.push_back(e);
    ++dead_;  // counted live by adjust() below
    index_[&t] = e;
    t.watch(this, e);
    adjust(e, 1);
    if (parent != kNone) adjust(parent, -1);  // the parent was held for this entry's sake only
    return e;
  }
  adjust(e, 1);
  return e;
}

int TransformWatch::hold(Transform& t, Rigidbody2D& sitter) {
  const int e = hold(t);
  entries_[e].bodies.push_back(&sitter);
  for (int p = entries_[e].parent; p != kNone; p = entries_[p].parent) ++entries_[p].bodiesBelow;
  return e;
}

int TransformWatch::hold(Transform& t, Collider2D& sitter) {
  const int e = hold(t);
  entries_[e].colliders.push_back(&sitter);
  return e;
}

void TransformWatch::release(int e, Rigidbody2D& sitter) {
  if (e == kNone) return;
  std::erase(entries_[e].bodies, &sitter);
  for (int p = entries_[e].parent; p != kNone; p = entries_[p].parent) --entries_[p].bodiesBelow;
  adjust(e, -1);
}

void TransformWatch::release(int e, Collider2D& sitter) {
  if (e == kNone) return;
  std::erase(entries_[e].colliders, &sitter);
  adjust(e, -1);
}

void TransformWatch::clear() {
  for (Entry& n : entries_)
    if (n.t) n.t->watch(nullptr, kNone);
  entries_.clear();
  index_.clear();
  queue_.clear();
  moved_.clear();
  writing_ = kNone;
  live_ = dead_ = 0;
}

void TransformWatch::transformWritten(int e) {
  Entry& n = entries_[e];
  if (e == writing_) {
    if (n.bodiesBelow == 0) return;  // see wrote()
    n.pendingWrote = true;
  } else {
    n.pendingChanged = true;
  }
  if (!n.queued) {
    n.queued = true;
    queue_.push_back(e);
  }
}

void TransformWatch::wrote(int e) {
  writing_ = kNone;
  if (e == kNone) return;
  // Queued even when the pose it wrote reads the same as before: Box2D moved the body, and
  // what hangs below it follows. Without a body below it, a body's own write-back moves
  // nothing the physics looks at (the colliders below sit on the body and went with it): not
  // queued.
  Entry& n = entries_[e];
  if (n.bodiesBelow == 0) return;
  n.pendingWrote = true;
  if (!n.queued) {
    n.queued = true;
    queue_.push_back(e);
  }
}

void TransformWatch::raise(int e, bool changed, bool wroteBack, bool underOthers, bool underWorld) {
  Entry& n = entries_[e];
  if (n.stamp != stamp_) {
    n.stamp = stamp_;
    n.changed = n.wroteBack = n.underOthers = n.underWorld = n.others = n.world = false;
    moved_.push_back(e);
  }
  const bool wasOthers = n.others, wasWorld = n.world;
  n.changed = n.changed || changed;
  n.wroteBack = n.wroteBack || wroteBack;
  n.underOthers = n.underOthers || underOthers;
  n.underWorld = n.underWorld || underWorld;
  n.others = n.changed || n.underOthers;
  n.world = n.others || n.wroteBack || n.underWorld;
  if (n.others == wasOthers && n.world == wasWorld) return;  // nothing new for what is below
  const bool others = n.others, world = n.world;
  for (size_t i = 0; i < entries_[e].children.size(); ++i) {
    const int c = entries_[e].children[i];
    if (entries_[c].holders > 0) raise(c, false, false, others, world);
  }
}

void TransformWatch::look() {
  ++stamp_;
  moved_.clear();
  for (const int e : queue_) {
    Entry& n = entries_[e];
    const bool changed = n.pendingChanged, wroteBack = n.pendingWrote;
    n.pendingChanged = n.pendingWrote = n.queued = false;
    if (n.holders == 0) continue;  // its transform may be gone
    raise(e, changed, wroteBack, false, false);
  }
  queue_.clear();
}

}  // namespace eng::physics_detail
