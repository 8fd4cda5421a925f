#include "engine/physics/body_parking.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/time.h"
#include "engine/physics/physics_impl.h"

namespace eng::physics_detail {

namespace {

b2AABB boxOf(b2Fixture* f, const b2Transform& xf) {
  b2AABB box;
  f->GetShape()->ComputeAABB(&box, xf, 0);  // boxes and circles: one child
  return box;
}

// The box round a body's shapes as they stand, or false for a body without shapes.
bool bodyBox(b2Body* b, b2AABB& out) {
  bool any = false;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    const b2AABB box = boxOf(f, b->GetTransform());
    if (any)
      out.Combine(box);
    else
      out = box;
    any = true;
  }
  return any;
}

// Box2D wakes both bodies of a contact that begins or ends touching, or that goes while
// touching; parking and bringing back are no such events. These are the sleeping bodies that b
// has contacts with (and b itself when `self`), to be put back to sleep after (a sleeping body
// holds no velocity, force or sleep time, so that puts it back exactly as it was).
void sleepers(b2Body* b, bool self, std::vector<b2Body*>& out) {
  out.clear();
  if (self && !b->IsAwake()) out.push_back(b);
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
    if (e->other->GetType() != b2_staticBody && !e->other->IsAwake()) out.push_back(e->other);
}
void sleepAgain(const std::vector<b2Body*>& bodies) {
  for (b2Body* b : bodies) b->SetAwake(false);
}

}  // namespace

BodyParking::BodyParking(PhysicsWorld::Impl& w) : w_(w) {}

BodyParking::~BodyParking() = default;

void BodyParking::setEnabled(bool on) {
  enabled_ = on;
  if (!on)
    while (!parked_.empty()) unpark(*parked_.back().rb);
  countdown_ = 0;
}

bool BodyParking::mayPark(b2Body* b) const {
  if (b->GetType() != b2_dynamicBody || b->IsAwake() || !b->IsEnabled() || b->GetJointList()) return false;
  const BodyLink& L = Access::link(*reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer));
  if (L.hasMove || L.hasMoveRotation) return false;  // it moves in the next step
  return b->GetFixtureList() != nullptr;
}

void BodyParking::update(const std::vector<Rigidbody2D*>& live) {
  if (!enabled_ || --countdown_ > 0) return;
  countdown_ = kLookEvery;
  // Where something may happen before the next look: every awake body's box, grown by the way
  // it can travel until then (twice over, for speed it gains) and by the margin.
  const float horizon = 2.0f * static_cast<float>(kLookEvery + 1) * Time::kFixedDeltaTime;
  region_.clear();
  for (Rigidbody2D* rb : live) {
    b2Body* b = Access::link(*rb).body;
    b2AABB box;
    if (!b->IsAwake() || b->GetType() == b2_staticBody || !bodyBox(b, box)) continue;
    const b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
    const float speed = b->GetLinearVelocity().Length() + std::abs(b->GetAngularVelocity()) * half.Length();
    const float grow = kMargin + speed * horizon;
    box.lowerBound -= b2Vec2(grow, grow);
    box.upperBound += b2Vec2(grow, grow);
    region_.push_back(box);
  }
  // Nothing awake: nothing is parked now. Box2D's step costs little then (no island to solve,
  // every pair skipped), and what wakes next finds its neighbours as they were, their contacts
  // never made again.
  if (region_.empty()) return;
  const auto near = [&](const b2AABB& box) {
    return std::any_of(region_.begin(), region_.end(), [&](const b2AABB& r) { return b2TestOverlap(r, box); });
  };
  if (!parked_.empty()) {
    back_.clear();
    for (const b2AABB& r : region_) {
      findOverlapping(r);
      for (const int slot : found_) back_.push_back(parked_[static_cast<size_t>(slot)].rb);
    }
    for (Rigidbody2D* rb : back_) unpark(*rb);  // once: the others are back already
  }
  for (Rigidbody2D* rb : live) {
    b2Body* b = Access::link(*rb).body;
    b2AABB box;
    if (!parked(*rb) && mayPark(b) && bodyBox(b, box) && !near(box)) park(*rb);
  }
}

b2Body* BodyParking::moveBody(b2Body* from, b2World& to, bool enabled, Rigidbody2D& rb) {
  b2BodyDef d;
  d.type = from->GetType();
  d.position = from->GetPosition();
  d.angle = from->GetAngle();
  d.linearDamping = from->GetLinearDamping();
  d.angularDamping = from->GetAngularDamping();
  d.allowSleep = from->IsSleepingAllowed();
  d.awake = false;  // it sleeps: no velocity, no force
  d.fixedRotation = from->IsFixedRotation();
  d.bullet = from->IsBullet();
  d.userData = from->GetUserData();
  d.gravityScale = from->GetGravityScale();
  d.enabled = enabled;
  b2Body* b = to.CreateBody(&d);
  // Box2D puts a new fixture first in its body's list: made last to first, they keep their order.
  fixtures_.clear();
  for (b2Fixture* f = from->GetFixtureList(); f; f = f->GetNext()) fixtures_.push_back(f);
  for (auto it = fixtures_.rbegin(); it != fixtures_.rend(); ++it) {
    b2Fixture* f = *it;
    b2FixtureDef fd;
    fd.shape = f->GetShape();
    fd.userData = f->GetUserData();
    fd.friction = f->GetFriction();
    fd.restitution = f->GetRestitution();
    fd.restitutionThreshold = f->GetRestitutionThreshold();
    fd.density = f->GetDensity();
    fd.isSensor = f->IsSensor();
    fd.filter = f->GetFilterData();
    b->CreateFixture(&fd);
  }
  if (d.type == b2_dynamicBody) {
    b2MassData md;
    from->GetMassData(&md);
    b->SetMassData(&md);
  }
  Access::link(rb).body = b;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    ColliderLink& L = Access::link(*colliderOf(f));
    L.fixture = f;
    L.bodyOwner = &rb;
  }
  return b;
}

void BodyParking::park(Rigidbody2D& rb) {
  b2Body* b = Access::link(rb).body;
  Parked p;
  p.rb = &rb;
  bodyBox(b, p.box);
  // The contacts it rests on, to be made again as they are when it comes back.
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    SavedContact s;
    s.a = colliderOf(c->GetFixtureA());
    s.b = colliderOf(c->GetFixtureB());
    if (!s.a || !s.b) continue;
    s.childA = c->GetChildIndexA();
    s.childB = c->GetChildIndexB();
    s.sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    s.manifold = *c->GetManifold();
    p.contacts.push_back(s);
    ++Access::link(*s.a).parkedContacts;
    ++Access::link(*s.b).parkedContacts;
  }
  p.boxProxy = boxes_.CreateProxy(p.box, &rb);
  // Out of Box2D's world: a copy waits in the lot, and its contacts go. It keeps its pose and
  // its sleep. The trigger pairs it is in stay as they are: the scripts hear nothing.
  if (!lot_) lot_ = std::make_unique<b2World>(b2Vec2(0, 0));
  sleepers(b, false, sleepers_);
  b2Body* waiting = moveBody(b, *lot_, false, rb);
  for (b2Fixture* f = waiting->GetFixtureList(); f; f = f->GetNext())
    p.proxies.push_back(tree_.CreateProxy(boxOf(f, waiting->GetTransform()), f));
  w_.triggers.quiet = b;
  w_.b2w.DestroyBody(b);  // its fixtures say goodbye: linked to the copy again below
  w_.triggers.quiet = nullptr;
  for (b2Fixture* f = Access::link(rb).body->GetFixtureList(); f; f = f->GetNext()) {
    ColliderLink& L = Access::link(*colliderOf(f));
    L.fixture = f;
    L.bodyOwner = &rb;
  }
  sleepAgain(sleepers_);
  Access::link(rb).parked = static_cast<int>(parked_.size());
  parked_.push_back(std::move(p));
  w_.bodies.liveChanged();
}

void BodyParking::release(int slot) {
  Parked& p = parked_[static_cast<size_t>(slot)];
  for (const int id : p.proxies) tree_.DestroyProxy(id);
  boxes_.DestroyProxy(p.boxProxy);
  uncount(p.contacts);
  Access::link(*p.rb).parked = -1;
  if (static_cast<size_t>(slot) + 1 != parked_.size()) {
    p = std::move(parked_.back());
    Access::link(*p.rb).parked = slot;
  }
  parked_.pop_back();
  w_.bodies.liveChanged();
}

void BodyParking::forget(Rigidbody2D& rb) {
  const int slot = Access::link(rb).parked;
  if (slot < 0) return;
  release(slot);
  b2Body* b = Access::link(rb).body;
  // Parked bodies resting on it come back first (unless they go too), as for any shape that goes.
  fixtures_.clear();
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures_.push_back(f);
  for (b2Fixture* f : std::vector<b2Fixture*>(fixtures_)) fixtureGoing(f);
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    ColliderLink& L = Access::link(*colliderOf(f));
    L.fixture = nullptr;
    L.bodyOwner = nullptr;
  }
  lot_->DestroyBody(b);
  Access::link(rb).body = nullptr;
}

void BodyParking::unpark(Rigidbody2D& rb) {
  const int slot = Access::link(rb).parked;
  if (slot < 0) return;
  b2Body* parkedBody = Access::link(rb).body;
  if (w_.tornDown) {  // the world goes: back, but nothing of its contacts
    release(slot);
    moveBody(parkedBody, w_.b2w, true, rb);
    lot_->DestroyBody(parkedBody);
    return;
  }
  std::vector<SavedContact> saved = std::move(parked_[static_cast<size_t>(slot)].contacts);
  release(slot);
  b2Body* b = moveBody(parkedBody, w_.b2w, true, rb);
  lot_->DestroyBody(parkedBody);
  w_.triggers.quiet = b;  // its trigger pairs were kept while it was parked
  // Its contacts now, not at the next step: a body woken by a hit during that step would
  // otherwise be solved once without the ground it rests on.
  auto& contacts = const_cast<b2ContactManager&>(w_.b2w.GetContactManager());
  contacts.FindNewContacts();
  // Box2D updates the contacts of awake bodies only: awake for that moment, asleep again
  // after, and so are those it rests on or against.
  sleepers(b, true, sleepers_);
  b->SetAwake(true);
  contacts.Collide();
  w_.triggers.quiet = nullptr;
  sleepAgain(sleepers_);
  restoreContacts(b, saved);
  uncount(saved);
  // What rested on it or under it comes back too: a stack comes back whole.
  for (const SavedContact& s : saved)
    for (Collider2D* c : {s.a, s.b})
      if (Rigidbody2D* other = Access::link(*c).bodyOwner; other && parked(*other)) unpark(*other);
}

void BodyParking::restoreContacts(b2Body* b, const std::vector<SavedContact>& saved) {
  const auto same = [](b2Contact* c, const SavedContact& s) {
    return colliderOf(c->GetFixtureA()) == s.a && colliderOf(c->GetFixtureB()) == s.b;
  };
  for (const SavedContact& s : saved) {
    if (!s.sensor) continue;
    // A trigger pair kept while parked whose shapes no longer touch (the other side moved
    // meanwhile): it ends now, as Box2D would end it.
    bool touching = false;
    for (b2ContactEdge* e = b->GetContactList(); e && !touching; e = e->next) {
      b2Contact* c = e->contact;
      touching = c->IsTouching() && (same(c, s) || (colliderOf(c->GetFixtureA()) == s.b && colliderOf(c->GetFixtureB()) == s.a));
    }
    if (!touching) w_.triggers.endPair(*s.a, *s.b);
  }
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    const auto it = std::find_if(saved.begin(), saved.end(), [&](const SavedContact& s) {
      return same(c, s) && s.childA == c->GetChildIndexA() && s.childB == c->GetChildIndexB();
    });
    // The manifold as it was, not one made afresh: Box2D would not have updated it while
    // the body slept either.
    if (it != saved.end() && c->IsTouching() == (it->manifold.pointCount > 0)) *c->GetManifold() = it->manifold;
  }
}

void BodyParking::uncount(const std::vector<SavedContact>& saved) {
  for (const SavedContact& s : saved) {
    --Access::link(*s.a).parkedContacts;
    --Access::link(*s.b).parkedContacts;
  }
}

void BodyParking::findOverlapping(const b2AABB& box) {
  found_.clear();
  struct Cb {
    BodyParking* self;
    const b2AABB* box;
    bool QueryCallback(int32 id) {
      auto* rb = static_cast<Rigidbody2D*>(self->boxes_.GetUserData(id));
      const int slot = Access::link(*rb).parked;
      if (b2TestOverlap(self->parked_[static_cast<size_t>(slot)].box, *box)) self->found_.push_back(slot);
      return true;
    }
  } cb{this, &box};
  boxes_.Query(&cb, box);
  std::sort(found_.begin(), found_.end(), std::greater<>());
}

void BodyParking::fixtureGoing(b2Fixture* f) {
  // Only where a parked body kept a contact with it.
  Collider2D* c = colliderOf(f);
  if (parked_.empty() || !c || Access::link(*c).parkedContacts == 0) return;
  std::vector<Rigidbody2D*> found;
  const auto names = [c](const SavedContact& s) { return s.a == c || s.b == c; };
  for (Parked& p : parked_) {
    if (std::none_of(p.contacts.begin(), p.contacts.end(), names)) continue;
    if (!going(p.rb->gameObject())) {
      found.push_back(p.rb);
      continue;
    }
    // It goes too: it keeps nothing of the shape that goes.
    for (const SavedContact& s : p.contacts)
      if (names(s)) {
        --Access::link(*s.a).parkedContacts;
        --Access::link(*s.b).parkedContacts;
      }
    std::erase_if(p.contacts, names);
  }
  for (Rigidbody2D* rb : found) unpark(*rb);
}

void BodyParking::unparkOverlapping(const b2AABB& box) {
  if (parked_.empty()) return;
  findOverlapping(box);
  if (found_.empty()) return;
  std::vector<Rigidbody2D*> found;
  for (const int slot : found_) found.push_back(parked_[static_cast<size_t>(slot)].rb);
  for (Rigidbody2D* rb : found) unpark(*rb);
}

}  // namespace eng::physics_detail
