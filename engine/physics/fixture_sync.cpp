#include "engine/physics/fixture_sync.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/world_core.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/shapes.h"

namespace eng::physics_detail {

void FixtureSync::track(Collider2D& c) {
  auto& L = Access::link(c);
  L.physics = &w_.owner;
  L.slot = static_cast<int>(list_.size());
  list_.push_back({&c, TransformWatch::kNone});
  changed(c);
}

void FixtureSync::untrack(Collider2D& c) {
  auto& L = Access::link(c);
  if (L.slot < 0) return;
  w_.watch.release(list_[static_cast<size_t>(L.slot)].watch, c);
  // A hole where it was, so that those after it keep their places; the holes go all at once
  // when they are half the list (a scene that unloads, many pickups collected).
  list_[static_cast<size_t>(L.slot)] = {nullptr, TransformWatch::kNone};
  if (++holes_ > kFewHoles && 2 * holes_ > list_.size()) {
    std::erase_if(list_, [](const Tracked& t) { return !t.c; });
    for (size_t i = 0; i < list_.size(); ++i) Access::link(*list_[i].c).slot = static_cast<int>(i);
    holes_ = 0;
  }
  if (L.queued) {
    // Searched from the back: an object that goes was queued just before.
    const auto it = std::find(queue_.rbegin(), queue_.rend(), &c);
    if (it != queue_.rend()) queue_.erase(std::next(it).base());
  }
  L.queued = false;
  L.slot = -1;
  L.physics = nullptr;
}

void FixtureSync::holdAgain() {
  for (Tracked& t : list_) t.watch = TransformWatch::kNone;  // holes too: harmless
}

void FixtureSync::changed(Collider2D& c) {
  auto& L = Access::link(c);
  if (L.slot < 0 || L.queued) return;
  L.queued = true;
  queue_.push_back(&c);
}

void FixtureSync::queueBelow(GameObject& o) {
  for (Collider2D* c : o.findComponents<Collider2D>()) changed(*c);
  for (Transform* t : o.transform.children()) queueBelow(t->gameObject());
}

bool FixtureSync::liveOf(const Collider2D& c) {
  const GameObject& o = c.gameObject();
  return c.enabled() && o.activeInHierarchy() && !going(o);
}

void FixtureSync::sync(bool all) {
  if (filterVersion_ != syncedFilter_) all = true;
  syncedFilter_ = filterVersion_;
  if (w_.bodies.takeOwnerChanges(ownerChanges_)) all = true;
  if (!all)
    for (const Ref<GameObject>& r : ownerChanges_)
      if (GameObject* o = r.get()) queueBelow(*o);
  ownerChanges_.clear();
  TransformWatch& watch = w_.watch;
  if (all) {
    ++fullSyncs_;
    for (Tracked& t : list_)
      if (t.c) syncOne(t);
  } else {
    // Objects whose taking part changed (activated, deactivated, moved to another layer,
    // going) queued their colliders (PhysicsWorld::onTakingPartChanged).
    // The colliders on transforms moved by others join those whose settings changed.
    for (const int e : watch.moved()) {
      if (!watch.movedByOthers(e)) continue;
      for (Collider2D* c : watch.collidersOn(e)) {
        Access::link(*c).movedByOthers = true;
        changed(*c);
      }
    }
    for (size_t i = 0; i < queue_.size(); ++i) syncOne(list_[static_cast<size_t>(Access::link(*queue_[i]).slot)]);
  }
  for (Collider2D* c : queue_) Access::link(*c).queued = false;
  queue_.clear();
}

Rigidbody2D* FixtureSync::bodyOwnerOf(Collider2D& c) {
  auto& L = Access::link(c);
  if (L.ownersVersion != w_.bodies.ownersVersion()) {
    L.foundBody = c.gameObject().GetComponentInParent<Rigidbody2D>().get();
    L.ownersVersion = w_.bodies.ownersVersion();
  }
  return L.foundBody;
}

void FixtureSync::drop(Collider2D& c) {
  dropFixture(c);
  auto& L = Access::link(c);
  if (L.ownBody) {
    w_.b2w.DestroyBody(L.ownBody);
    L.ownBody = nullptr;
  }
}

bool FixtureSync::placeOwnBody(Collider2D& c, const Pose& pose) {
  auto& L = Access::link(c);
  if (!L.ownBody) {
    b2BodyDef d;
    d.position = toB2(pose.p);
    d.angle = pose.angle;
    L.ownBody = w_.b2w.CreateBody(&d);
    return false;
  }
  if (fromB2(L.ownBody->GetPosition()) == pose.p && L.ownBody->GetAngle() == pose.angle) return false;
  L.ownBody->SetTransform(toB2(pose.p), pose.angle);
  return true;
}

void FixtureSync::dropFixture(Collider2D& c) {
  auto& L = Access::link(c);
  if (L.fixture) {
    b2Body* b = L.fixture->GetBody();
    if (Rigidbody2D* rb = L.bodyOwner; rb && Access::link(*rb).body == b) w_.bodies.massChanged(*rb);
    b->DestroyFixture(L.fixture);
    L.fixture = nullptr;
    if (L.shared >= 0) leaveShared(L.shared);
  }
  L.shared = -1;
  L.bodyOwner = nullptr;
}

int FixtureSync::takeShared() {
  if (open_.empty()) {
    int i;
    if (freeShared_.empty()) {
      i = static_cast<int>(shared_.size());
      shared_.emplace_back();
    } else {
      i = freeShared_.back();
      freeShared_.pop_back();
    }
    b2BodyDef d;  // static, at the origin
    shared_[static_cast<size_t>(i)].body = w_.b2w.CreateBody(&d);
    shared_[static_cast<size_t>(i)].open = static_cast<int>(open_.size());
    open_.push_back(i);
  }
  const int i = open_.back();
  Shared& s = shared_[static_cast<size_t>(i)];
  if (++s.fixtures == kSceneryPerBody) {
    open_.pop_back();
    s.open = -1;
  }
  return i;
}

void FixtureSync::leaveShared(int i) {
  Shared& s = shared_[static_cast<size_t>(i)];
  --s.fixtures;
  if (s.open < 0) {  // it was full: it takes the next new pieces
    s.open = static_cast<int>(open_.size());
    open_.push_back(i);
  }
  if (s.fixtures > 0) return;
  // Empty: out of Box2D's list of bodies, and out of the open ones.
  const int last = open_.back();
  open_[static_cast<size_t>(s.open)] = last;
  shared_[static_cast<size_t>(last)].open = s.open;
  open_.pop_back();
  w_.b2w.DestroyBody(s.body);
  s = Shared{};
  freeShared_.push_back(i);
}

void FixtureSync::wakeAround(b2Fixture* f) {
  struct Wake final : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* other) override {
      b2Body* b = other->GetBody();
      if (b != self && b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
      return true;
    }
  } cb;
  cb.self = f->GetBody();
  b2AABB box;
  f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);  // boxes and circles: one child
  w_.b2w.QueryAABB(&cb, box);
  if (cb.self->GetType() != b2_staticBody) cb.self->SetAwake(true);
}

void FixtureSync::syncOne(Tracked& t) {
  ++updated_;
  Collider2D& c = *t.c;
  if (t.watch == TransformWatch::kNone) t.watch = w_.watch.hold(c.transform(), c);
  const bool live = liveOf(c);
  auto& L = Access::link(c);
  // Scenery that is moved after its fixture was made keeps a body of its own from then on.
  if (L.movedByOthers && L.fixture && !L.bodyOwner) L.moves = true;
  L.movedByOthers = false;
  Rigidbody2D* rb = bodyOwnerOf(c);
  b2Body* target = nullptr;
  Pose frame;
  bool shared = false;  // on a shared static body (target chosen when the fixture is made)
  bool bodyMoved = false;
  mat4 toWorld = c.transform().localToWorld();
  if (live && rb) {
    if (L.ownBody) drop(c);  // it moves with a rigid body now
    target = Access::link(*rb).body;
    if (!target) {  // a rigid body that is not in the simulation holds no fixtures
      drop(c);
      return;
    }
    frame = {fromB2(target->GetPosition()), target->GetAngle()};
  } else if (live && finite(poseOf(toWorld))) {
    if (L.moves) {
      frame = poseOf(toWorld);
      bodyMoved = placeOwnBody(c, frame);
      target = L.ownBody;
    } else {
      frame = {vec2(0.0f), 0.0f};  // the shared bodies stand at the origin: shapes in world coordinates
      shared = true;
    }
  } else {
    drop(c);
    return;
  }
  const Affine rel = relative(frame, toWorld);
  float sig[ColliderLink::kShapeValues];
  const bool ok = signatureOf(c, rel, sig);
  const vec2 at = vec2(toWorld[3]);
  const float worldScale = std::max({std::abs(frame.p.x), std::abs(frame.p.y), std::abs(at.x), std::abs(at.y)});
  const bool onTarget = shared ? L.shared >= 0 : L.fixture && L.fixture->GetBody() == target;
  const bool rebuild = L.fixture && (!ok || !onTarget || !sameShape(sig, L.shape, ColliderLink::kShapeValues, worldScale) ||
                                     L.fixture->IsSensor() != c.isTrigger() || L.bodyOwner != rb);
  const int layer = c.gameObject().layer;
  const bool refilter = L.layer != layer || L.filterVersion != filterVersion_;
  if (rebuild) dropFixture(c);
  if (!ok) return;
  if (!L.fixture) {
    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef fd;
    fd.shape = shapeOf(c, rel, poly, circle);
    fd.friction = std::max(0.0f, c.friction());
    fd.restitution = std::max(0.0f, c.bounciness());
    fd.density = c.isTrigger() ? 0.0f : 1.0f;  // the body's mass is spread later (applyMass)
    fd.isSensor = c.isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    L.layer = layer;  // read by the contact filter while the fixture is made
    if (shared) {
      L.shared = takeShared();
      target = shared_[static_cast<size_t>(L.shared)].body;
    }
    L.fixture = target->CreateFixture(&fd);
    ++made_;
    if (target->IsEnabled()) wakeAround(L.fixture);
    std::copy(std::begin(sig), std::end(sig), L.shape);
    L.bodyOwner = rb;
    L.filterVersion = filterVersion_;
    if (rb) w_.bodies.massChanged(*rb);
    return;
  }
  // Box2D leaves what rests beside a static body that moved asleep, as it does for a new shape.
  if (bodyMoved) wakeAround(L.fixture);
  if (L.fixture->GetFriction() != c.friction()) L.fixture->SetFriction(std::max(0.0f, c.friction()));
  if (L.fixture->GetRestitution() != c.bounciness()) L.fixture->SetRestitution(std::max(0.0f, c.bounciness()));
  if (refilter) {
    L.layer = layer;
    L.filterVersion = filterVersion_;
    L.fixture->Refilter();
    wakeAround(L.fixture);
  }
}

}  // namespace eng::physics_detail
