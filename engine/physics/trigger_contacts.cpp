/*
 * Tracks which pairs of colliders touch where at least one is a trigger, and tells their scripts
 * when that starts or ends. Box2D's contact callbacks and the kinematic sweep only update a pair
 * and mark it; dispatch() later compares each marked pair with what scripts were last told and
 * sends the difference, exits before enters. Pairs live in reusable slots of pairs_, and each is
 * linked into the lists of both its colliders, so that release() can take a collider out by
 * walking its own pairs alone.
 */
#include "engine/physics/trigger_contacts.h"

#include <algorithm>
#include <array>

#include "engine/core/script.h"
#include "engine/core/world_core.h"
#include "engine/physics/physics_impl.h"

namespace eng::physics_detail {

// Room for the pairs of a driving run's stretch of road from the start, so that steps do not
// grow these lists one by one as the first coins and props are met.
TriggerContacts::TriggerContacts(PhysicsWorld::Impl& w) : w_(w) {
  constexpr size_t kPairs = 64;
  pairs_.reserve(kPairs);
  unused_.reserve(kPairs);
  changed_.reserve(kPairs);
  looking_.reserve(kPairs);
  gone_.reserve(kPairs / 4);
  fresh_.reserve(kPairs / 4);
}

// Puts the collider with the smaller handle key first, so that a pair is the same whichever way
// round Box2D reports it; find() compares keys in that order only.
bool TriggerContacts::collidersOf(b2Fixture* fa, b2Fixture* fb, Collider2D*& a, Collider2D*& b) {
  if (!fa->IsSensor() && !fb->IsSensor()) return false;
  a = colliderOf(fa);
  b = colliderOf(fb);
  if (!a || !b) return false;
  if (b->handle().key() < a->handle().key()) std::swap(a, b);
  return true;
}

int TriggerContacts::find(Collider2D& a, Collider2D& b) const {
  const uint64_t ka = a.handle().key(), kb = b.handle().key();
  // Along the shorter of the two lists.
  const bool fromA = Access::link(a).pairs <= Access::link(b).pairs;
  const uint64_t k = fromA ? ka : kb;
  for (int s = Access::link(fromA ? a : b).firstPair; s >= 0;) {
    const Pair& p = pairs_[static_cast<size_t>(s)];
    if (p.ka == ka && p.kb == kb) return s;
    // A collider may be side 0 in one pair and side 1 in the next, so the side is worked out at
    // every hop: with keys 3, 7 and 9, collider 7 is side 1 of (3, 7) but side 0 of (7, 9).
    s = p.next[p.ka == k ? 0 : 1];
  }
  return -1;
}

int TriggerContacts::findOrMake(Collider2D& a, Collider2D& b) {
  if (const int s = find(a, b); s >= 0) return s;
  int s;
  if (unused_.empty()) {
    s = static_cast<int>(pairs_.size());
    pairs_.emplace_back();
  } else {
    s = unused_.back();
    unused_.pop_back();
  }
  // Taken only after emplace_back(), which may move the whole vector. For the same reason pairs
  // refer to each other by slot number, not by pointer.
  Pair& p = pairs_[static_cast<size_t>(s)];
  p.ka = a.handle().key();
  p.kb = b.handle().key();
  p.a = Ref<Collider2D>(&a);
  p.b = Ref<Collider2D>(&b);
  link(s, 0, a);
  link(s, 1, b);
  return s;
}

void TriggerContacts::link(int slot, int side, Collider2D& c) {
  ColliderLink& L = Access::link(c);
  Pair& p = pairs_[static_cast<size_t>(slot)];
  const uint64_t k = side == 0 ? p.ka : p.kb;
  p.prev[side] = -1;
  p.next[side] = L.firstPair;
  if (L.firstPair >= 0) {
    Pair& head = pairs_[static_cast<size_t>(L.firstPair)];
    // The old head may hold this collider on its other side, so its side is found by key, not
    // taken from `side`.
    head.prev[head.ka == k ? 0 : 1] = slot;
  }
  L.firstPair = slot;
  ++L.pairs;
}

void TriggerContacts::unlink(int slot, int side, Collider2D& c) {
  ColliderLink& L = Access::link(c);
  Pair& p = pairs_[static_cast<size_t>(slot)];
  const uint64_t k = side == 0 ? p.ka : p.kb;
  const int before = p.prev[side], after = p.next[side];
  if (before >= 0) {
    Pair& q = pairs_[static_cast<size_t>(before)];
    q.next[q.ka == k ? 0 : 1] = after;
  } else {
    L.firstPair = after;
  }
  if (after >= 0) {
    Pair& q = pairs_[static_cast<size_t>(after)];
    q.prev[q.ka == k ? 0 : 1] = before;
  }
  p.prev[side] = p.next[side] = -1;
  --L.pairs;
}

// The slot must not be waiting in changed_: once reused, it would be looked at there as another
// pair.
void TriggerContacts::free(int slot) {
  Pair& p = pairs_[static_cast<size_t>(slot)];
  if (!p.detached) {
    if (Collider2D* a = p.a.get()) unlink(slot, 0, *a);
    if (Collider2D* b = p.b.get()) unlink(slot, 1, *b);
  }
  p = Pair{};
  unused_.push_back(slot);
}

// Queues a slot once however often its pair changes before the next dispatch.
void TriggerContacts::mark(int slot) {
  Pair& p = pairs_[static_cast<size_t>(slot)];
  if (p.marked) return;
  p.marked = true;
  changed_.push_back(slot);
}

void TriggerContacts::BeginContact(b2Contact* contact) {
  if (w_.tornDown) return;
  Collider2D *a, *b;
  if (!collidersOf(contact->GetFixtureA(), contact->GetFixtureB(), a, b)) return;
  const int s = findOrMake(*a, *b);
  // Only going from 0 to 1 here, or from 1 to 0 in EndContact, can change whether the pair
  // touches. An end and a new begin before the next dispatch cancel out, and scripts hear nothing.
  if (++pairs_[static_cast<size_t>(s)].contacts == 1) mark(s);
}

void TriggerContacts::EndContact(b2Contact* contact) {
  if (w_.tornDown) return;
  Collider2D *a, *b;
  if (!collidersOf(contact->GetFixtureA(), contact->GetFixtureB(), a, b)) return;
  const int s = find(*a, *b);
  if (s < 0) return;  // released already
  Pair& p = pairs_[static_cast<size_t>(s)];
  // A pair known only from the sweep has no contacts to take off; the count must not go below 0.
  if (p.contacts == 0) return;
  if (--p.contacts == 0) mark(s);
}

namespace {

// Every fixture whose box in the broad phase overlaps the one asked about.
struct Near final : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  explicit Near(std::vector<b2Fixture*>& o) : out(&o) {}
  bool ReportFixture(b2Fixture* f) override {
    out->push_back(f);
    return true;
  }
};

}  // namespace

// Finds the pairs Box2D makes no contact for: kinematic bodies that ask for them against static
// and kinematic ones. Each run stamps what it finds with its number, so pairs from the last run
// without the new stamp have parted.
void TriggerContacts::sweepKinematic() {
  if (w_.tornDown) return;
  ++sweeps_;
  sweeping_.clear();
  for (Rigidbody2D* rb : w_.bodies.live()) {
    b2Body* b = Access::link(*rb).body;
    if (b->GetType() != b2_kinematicBody || !rb->useFullKinematicContacts()) continue;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      near_.clear();
      Near q(near_);
      // Overlapping boxes only give candidates; b2TestOverlap below decides on the real shapes.
      for (int ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) w_.b2w.QueryAABB(&q, f->GetAABB(ci));
      for (b2Fixture* g : near_) {
        b2Body* gb = g->GetBody();
        // Pairs with a dynamic body are Box2D's own.
        if (gb == b || gb->GetType() == b2_dynamicBody) continue;
        if (!f->IsSensor() && !g->IsSensor()) continue;
        if (!w_.ShouldCollide(f, g)) continue;
        bool touching = false;
        for (int ci = 0; ci < f->GetShape()->GetChildCount() && !touching; ++ci)
          for (int cj = 0; cj < g->GetShape()->GetChildCount() && !touching; ++cj)
            touching = b2TestOverlap(f->GetShape(), ci, g->GetShape(), cj, b->GetTransform(), gb->GetTransform());
        Collider2D *ca, *cb;
        if (!touching || !collidersOf(f, g, ca, cb)) continue;
        const int s = findOrMake(*ca, *cb);
        Pair& p = pairs_[static_cast<size_t>(s)];
        // Happens when both bodies are kinematic and both ask for full contacts.
        if (p.sweep == sweeps_) continue;  // found from both sides
        p.sweep = sweeps_;
        sweeping_.push_back(s);
        if (!p.swept) {
          p.swept = true;
          mark(s);
        }
      }
    }
  }
  for (const int s : swept_) {
    Pair& p = pairs_[static_cast<size_t>(s)];
    if (p.sweep == sweeps_) continue;
    p.swept = false;
    mark(s);
  }
  swept_.swap(sweeping_);
}

void TriggerContacts::dispatch() {
  if (changed_.empty()) return;
  // Leaves changed_ empty, so that marks made by the scripts told below wait for the next
  // dispatch.
  looking_.swap(changed_);
  lookedAt_ += static_cast<int64_t>(looking_.size());
  // By handle keys, so that the order of messages does not hang on slot numbers or on the order of
  // Box2D's callbacks.
  std::sort(looking_.begin(), looking_.end(), [&](int x, int y) {
    const Pair &p = pairs_[static_cast<size_t>(x)], &q = pairs_[static_cast<size_t>(y)];
    return p.ka != q.ka ? p.ka < q.ka : p.kb < q.kb;
  });
  gone_.clear();
  fresh_.clear();
  for (const int s : looking_) {
    Pair& p = pairs_[static_cast<size_t>(s)];
    p.marked = false;
    const bool now = !p.detached && p.touching();
    // A pair that met and parted since the last dispatch has now and told both false: nobody is
    // told, and its slot is freed below. The lists get copies of the references because free()
    // wipes the pair.
    if (now != p.told) {
      (now ? fresh_ : gone_).push_back({p.ka, p.kb, p.a, p.b});
      p.told = now;
      told_ += now ? 1 : -1;
    }
    if (!now) free(s);
  }
  looking_.clear();
  // The told flags are already up to date, so what is skipped here is not sent later.
  if (w_.owner.quiet()) return;
  // A script told here may take colliders out (release) or start pairs, which edits the pairs
  // and changed_ but never the two lists walked.
  for (const Told& p : gone_) tellPair(p, false);
  for (const Told& p : fresh_) tellPair(p, true);
}

void TriggerContacts::tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
  Collider2D* s = self.get();
  if (!s || !other) return;
  ColliderLink& L = Access::link(*s);
  Rigidbody2D* rb = L.bodyOwner ? L.bodyOwner : w_.fixtures.bodyOwnerOf(*s);
  const uint64_t added = w_.world.scriptsAdded();
  const uint64_t body = rb ? rb->handle().key() : 0;
  // The remembered answer holds only while scriptsAdded() and the collider's body are what they
  // were when it was found.
  if (L.silentAt == added && L.silentBody == body) return;  // no script to tell
  std::array<Ref<GameObject>, 2> objs{s->gameObject().ref(), {}};
  // The body's object is added only when it is a different one; otherwise its scripts would be
  // told twice.
  if (rb && &rb->gameObject() != &s->gameObject()) objs[1] = rb->gameObject().ref();
  bool silent = true;  // neither object has a script
  for (const auto& ro : objs)
    if (const GameObject* o = ro.get(); o && o->findComponent<Script>()) silent = false;
  if (silent) {
    L.silentAt = added;
    L.silentBody = body;
    return;
  }
  const char* entry = enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
  for (auto& ro : objs) {
    GameObject* o = ro.get();
    if (!o || going(*o) || !o->activeInHierarchy()) continue;
    // References rather than pointers: a script told first may destroy another or switch the
    // object off, so all of it is checked again before each call.
    std::vector<Ref<Script>> scripts;
    for (Script* sc : o->findComponents<Script>()) scripts.emplace_back(sc);
    for (auto& rs : scripts) {
      Script* sc = rs.get();
      Collider2D* oc = other.get();
      if (!sc || !oc || !ro || !o->activeInHierarchy() || !sc->hasAwoken()) continue;
      w_.world.guard(*sc, entry, [&] {
        if (enter)
          sc->OnTriggerEnter2D(*oc);
        else
          sc->OnTriggerExit2D(*oc);
      });
    }
  }
}

void TriggerContacts::tellPair(const Told& p, bool enter) {
  tell(p.a, p.b, enter);
  tell(p.b, p.a, enter);
}

void TriggerContacts::release(Collider2D& c, bool tellOthers) {
  ColliderLink& L = Access::link(c);
  const uint64_t k = c.handle().key();
  // A list of its own, not gone_: a script called from dispatch() may bring us here while gone_ is
  // being walked.
  std::vector<Told> ended;
  for (int s = L.firstPair; s >= 0;) {
    Pair& p = pairs_[static_cast<size_t>(s)];
    const int side = p.ka == k ? 0 : 1;
    // Read before free() can wipe the pair.
    const int next = p.next[side];
    ++lookedAt_;
    if (p.told) {
      ended.push_back({p.ka, p.kb, p.a, p.b});
      p.told = false;
      --told_;
    }
    // Only the other collider's list is mended here; this one's is being walked and is dropped
    // whole after the loop.
    if (Collider2D* other = (side == 0 ? p.b : p.a).get()) unlink(s, 1 - side, *other);
    // A slot left in swept_ could be reused, and the next sweep would end the wrong pair.
    if (p.swept) std::erase(swept_, s);
    p.contacts = 0;
    p.swept = false;
    p.detached = true;
    if (!p.marked) free(s);  // else the dispatch that looks at it frees it
    s = next;
  }
  L.firstPair = -1;
  L.pairs = 0;
  // After the pairs are gone, so that an EndContact raised by dropping the fixture finds no pair
  // and does nothing.
  w_.fixtures.drop(c);
  if (w_.tornDown || w_.owner.quiet() || !tellOthers) return;
  std::sort(ended.begin(), ended.end());
  // Last of all, since the scripts may change pairs themselves.
  for (const Told& p : ended) tellPair(p, false);
}

void TriggerContacts::clear() {
  for (const Pair& p : pairs_) {
    // Already out of both colliders' lists.
    if (p.detached) continue;
    for (const Ref<Collider2D>* r : {&p.a, &p.b})
      if (Collider2D* c = r->get()) {
        // A collider that outlives the pairs must not keep a slot number into the emptied vector.
        Access::link(*c).firstPair = -1;
        Access::link(*c).pairs = 0;
      }
  }
  pairs_.clear();
  unused_.clear();
  changed_.clear();
  looking_.clear();
  swept_.clear();
  sweeping_.clear();
  told_ = 0;
}

}  // namespace eng::physics_detail
