#include "engine/physics/trigger_contacts.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/script.h"
#include "engine/core/world_core.h"
#include "engine/physics/physics_impl.h"

namespace eng::physics_detail {

bool TriggerContacts::pairOf(b2Contact* contact, Pair& out) {
  b2Fixture *fa = contact->GetFixtureA(), *fb = contact->GetFixtureB();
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

void TriggerContacts::dispatch() {
  if (!changed_) return;
  changed_ = false;
  gone_.clear();
  fresh_.clear();
  std::set_difference(told_.begin(), told_.end(), live_.begin(), live_.end(), std::back_inserter(gone_));
  std::set_difference(live_.begin(), live_.end(), told_.begin(), told_.end(), std::back_inserter(fresh_));
  told_ = live_;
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
  w_.fixtures.drop(c);
  if (w_.tornDown || w_.owner.quiet() || !tellOthers) return;
  for (const Pair& p : ended) tellPair(p, false);
}

void TriggerContacts::clear() {
  live_.clear();
  told_.clear();
  changed_ = false;
}

}  // namespace eng::physics_detail
