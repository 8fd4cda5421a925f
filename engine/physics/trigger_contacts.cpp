#include "engine/physics/trigger_contacts.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/script.h"
#include "engine/core/world_core.h"
#include "engine/physics/physics_impl.h"

namespace eng::physics_detail {

bool TriggerContacts::pairOf(b2Contact* contact, Pair& out) {
  return pairOf(contact->GetFixtureA(), contact->GetFixtureB(), out);
}

bool TriggerContacts::pairOf(b2Fixture* fa, b2Fixture* fb, Pair& out) {
  if (!fa->IsSensor() && !fb->IsSensor()) return false;
  Collider2D *a = colliderOf(fa), *b = colliderOf(fb);
  if (!a || !b) return false;
  uint64_t ka = a->handle().key(), kb = b->handle().key();
  if (kb < ka) {
    std::swap(a, b);
    std::swap(ka, kb);
  }
  out.ka = ka;
  out.kb = kb;
  out.a = Ref<Collider2D>(a);
  out.b = Ref<Collider2D>(b);
  return true;
}

void TriggerContacts::BeginContact(b2Contact* contact) {
  if (w_.tornDown) return;
  Pair p;
  if (!pairOf(contact, p)) return;
  auto it = std::lower_bound(live_.begin(), live_.end(), p);
  if (it != live_.end() && !(p < *it)) {
    ++it->contacts;
    return;
  }
  live_.insert(it, p);
  changed_ = true;
}

void TriggerContacts::EndContact(b2Contact* contact) {
  if (w_.tornDown) return;
  Pair p;
  if (!pairOf(contact, p)) return;
  auto it = std::lower_bound(live_.begin(), live_.end(), p);
  if (it == live_.end() || p < *it) return;  // released already
  if (--it->contacts > 0) return;
  live_.erase(it);
  changed_ = true;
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

void TriggerContacts::sweepKinematic() {
  if (w_.tornDown) return;
  sweeping_.clear();
  std::vector<b2Fixture*> near;
  for (b2Body* b = w_.b2w.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_kinematicBody || !b->IsEnabled()) continue;
    auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
    if (!rb || !rb->useFullKinematicContacts()) continue;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      near.clear();
      Near q(near);
      for (int ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) w_.b2w.QueryAABB(&q, f->GetAABB(ci));
      for (b2Fixture* g : near) {
        b2Body* gb = g->GetBody();
        // Pairs with a dynamic body are Box2D's own.
        if (gb == b || gb->GetType() == b2_dynamicBody) continue;
        if (!f->IsSensor() && !g->IsSensor()) continue;
        if (!w_.ShouldCollide(f, g)) continue;
        bool touching = false;
        for (int ci = 0; ci < f->GetShape()->GetChildCount() && !touching; ++ci)
          for (int cj = 0; cj < g->GetShape()->GetChildCount() && !touching; ++cj)
            touching = b2TestOverlap(f->GetShape(), ci, g->GetShape(), cj, b->GetTransform(), gb->GetTransform());
        Pair p;
        if (touching && pairOf(f, g, p)) sweeping_.push_back(p);
      }
    }
  }
  auto same = [](const Pair& x, const Pair& y) { return x.ka == y.ka && x.kb == y.kb; };
  std::sort(sweeping_.begin(), sweeping_.end());
  sweeping_.erase(std::unique(sweeping_.begin(), sweeping_.end(), same), sweeping_.end());  // found from both sides
  if (std::equal(sweeping_.begin(), sweeping_.end(), swept_.begin(), swept_.end(), same)) return;
  swept_.swap(sweeping_);
  changed_ = true;
}

void TriggerContacts::dispatch() {
  if (!changed_) return;
  changed_ = false;
  gone_.clear();
  fresh_.clear();
  const std::vector<Pair>* now = &live_;
  if (!swept_.empty()) {
    merged_.clear();
    std::set_union(live_.begin(), live_.end(), swept_.begin(), swept_.end(), std::back_inserter(merged_));
    now = &merged_;
  }
  std::set_difference(told_.begin(), told_.end(), now->begin(), now->end(), std::back_inserter(gone_));
  std::set_difference(now->begin(), now->end(), told_.begin(), told_.end(), std::back_inserter(fresh_));
  told_ = *now;
  if (w_.owner.quiet()) return;
  // A script told here may take colliders out (release), which edits live_ and told_ but
  // never the two lists walked.
  for (const Pair& p : gone_) tellPair(p, false);
  for (const Pair& p : fresh_) tellPair(p, true);
}

void TriggerContacts::tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
  Collider2D* s = self.get();
  if (!s || !other) return;
  std::array<Ref<GameObject>, 2> objs{s->gameObject().ref(), {}};
  if (Rigidbody2D* rb = Access::link(*s).bodyOwner ? Access::link(*s).bodyOwner : w_.fixtures.bodyOwnerOf(*s))
    if (&rb->gameObject() != &s->gameObject()) objs[1] = rb->gameObject().ref();
  const char* entry = enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
  for (auto& ro : objs) {
    GameObject* o = ro.get();
    if (!o || going(*o) || !o->activeInHierarchy()) continue;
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

void TriggerContacts::tellPair(const Pair& p, bool enter) {
  tell(p.a, p.b, enter);
  tell(p.b, p.a, enter);
}

void TriggerContacts::release(Collider2D& c, bool tellOthers) {
  const uint64_t k = c.handle().key();
  auto involves = [k](const Pair& p) { return p.ka == k || p.kb == k; };
  std::vector<Pair> ended;
  for (const Pair& p : told_)
    if (involves(p)) ended.push_back(p);
  std::erase_if(told_, involves);
  std::erase_if(live_, involves);
  std::erase_if(swept_, involves);
  w_.fixtures.drop(c);
  if (w_.tornDown || w_.owner.quiet() || !tellOthers) return;
  for (const Pair& p : ended) tellPair(p, false);
}

void TriggerContacts::clear() {
  live_.clear();
  swept_.clear();
  told_.clear();
  changed_ = false;
}

}  // namespace eng::physics_detail
