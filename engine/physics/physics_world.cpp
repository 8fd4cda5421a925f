/*
 * Keeps a Box2D world in line with the scene, steps it, and hands the results back to transforms
 * and trigger callbacks. Component events enter through PhysicsWorld, are sorted by partOf and go
 * to the part that holds bodies, fixtures, joints or trigger pairs. Impl runs those parts in a
 * fixed order: sync, Box2D step, write-back, triggers. Box2D objects carry pointers to their
 * components as user data, and components point back through their links, so both directions must
 * be cleared when either side goes.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/physics_impl.h"

namespace eng {

using physics_detail::Access;
using physics_detail::colliderOf;
using physics_detail::toB2;

namespace {

// Which physics component a component is: the one place that asks.
struct PhysicsPart {
  Collider2D* collider = nullptr;
  Rigidbody2D* body = nullptr;
  Joint2D* joint = nullptr;
};
// At most one pointer is set. A component that is none of the three gives all nulls, so callers
// test the pointers and do nothing for it.
PhysicsPart partOf(Component& c) {
  if (auto* col = dynamic_cast<Collider2D*>(&c)) return {col, nullptr, nullptr};
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) return {nullptr, rb, nullptr};
  if (auto* j = dynamic_cast<Joint2D*>(&c)) return {nullptr, nullptr, j};
  return {};
}

}  // namespace

// ====================================================================== Impl

PhysicsWorld::Impl::Impl(WorldCore& w, PhysicsWorld& o)
    : world(w), owner(o), b2w(b2Vec2(0.0f, -9.81f)), bodies(*this), fixtures(*this), joints(*this), triggers(*this) {
  b2w.SetDestructionListener(this);
  b2w.SetContactFilter(this);
  b2w.SetContactListener(&triggers);
  // A default b2BodyDef describes a static body, so the ground never moves. It has no fixtures,
  // and bodyCount takes it off again.
  b2BodyDef d;
  ground = b2w.CreateBody(&d);
}

// Box2D calls this only for joints it removes implicitly with a body, not for an explicit
// DestroyJoint. Without the reset the component's link would keep a dangling pointer.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* j) {
  if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) Access::link(*jc).joint = nullptr;
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* f) {
  if (Collider2D* c = colliderOf(f)) {
    Access::link(*c).fixture = nullptr;
    Access::link(*c).bodyOwner = nullptr;
  }
}

// Replaces Box2D's default filter entirely, so category, mask and group values on a fixture have
// no effect. The layers compared are those stored in the links, not the objects' current ones.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D *a = colliderOf(fa), *b = colliderOf(fb);
  if (!a || !b) return true;
  return owner.settings_.collides(Access::link(*a).layer, Access::link(*b).layer);
}

void PhysicsWorld::Impl::sync() {
  syncShapes();
  if (!tornDown) joints.sync();
}

void PhysicsWorld::Impl::syncShapes() {
  if (tornDown) return;
  bool all = false;
  // watchedHierarchy_ starts at ~0u and hierarchyVersion_ at 0, so the first sync takes this
  // branch and looks at everything.
  if (watchedHierarchy_ != owner.hierarchyVersion_ || watch.wasteful()) {
    // Objects moved to other parents (or many went): every transform is watched afresh and
    // everything is brought up to date once.
    watch.clear();
    bodies.holdAgain();
    fixtures.holdAgain();
    bodies.ownersChanged();
    watchedHierarchy_ = owner.hierarchyVersion_;
    all = true;
  }
  watch.look();
  bodies.sync(all);
  fixtures.sync(all);
  // Mass comes last because it is computed from a body's fixtures, which the line above may have
  // changed.
  bodies.applyMassWhereDirty();
}

// Trigger callbacks wait until b2w.Step has returned, since Box2D locks the world during a step
// and bodies or fixtures cannot be made or destroyed then. They follow writeBack so that scripts
// find the transforms at their new places.
void PhysicsWorld::Impl::step(float dt) {
  if (tornDown) return;
  sync();
  bodies.prepare(dt);
  b2w.Step(dt, kVelocityIterations, kPositionIterations);
  bodies.writeBack();
  triggers.sweepKinematic();
  triggers.dispatch();
}

// ====================================================================== PhysicsWorld

PhysicsWorld::PhysicsWorld(WorldCore& world) : world_(world), impl_(std::make_unique<Impl>(world, *this)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the public header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setSettings(const PhysicsSettings& s) {
  settings_ = s;
  impl_->b2w.SetGravity(toB2(s.gravity));
  // Box2D does not ask the filter again for contacts it already has, so the fixtures must be told
  // that the matrix changed.
  impl_->fixtures.filterChanged();
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  settings_.setCollides(a, b, collide);
  impl_->fixtures.filterChanged();
}

void PhysicsWorld::setGravity(vec2 g) {
  settings_.gravity = g;
  impl_->b2w.SetGravity(toB2(g));
}

void PhysicsWorld::colliderChanged(Collider2D& c) { impl_->fixtures.changed(c); }
void PhysicsWorld::onBodyChanged() { impl_->bodies.sweepNext(); }
void PhysicsWorld::onMoveAsked() { impl_->bodies.moveAsked(); }
// Joints need no notice here: joints.sync runs in every sync.
void PhysicsWorld::onTakingPartChanged(GameObject& o) {
  for (const auto& c : o.components()) {
    const PhysicsPart p = partOf(*c);
    if (p.collider) impl_->fixtures.changed(*p.collider);
    if (p.body) impl_->bodies.changed(*p.body);
  }
}

void PhysicsWorld::step(float dt) { impl_->step(dt); }
void PhysicsWorld::sync() { impl_->sync(); }

int PhysicsWorld::triggerPairCount() const { return impl_->triggers.pairCount(); }
int64_t PhysicsWorld::triggerPairsLookedAt() const { return impl_->triggers.lookedAt(); }
// Without the ground and the shared bodies of the scenery.
int PhysicsWorld::bodyCount() const {
  // For example, 10 Box2D bodies with 2 shared ones give 10 - 1 - 2 = 7.
  return impl_->b2w.GetBodyCount() - 1 - impl_->fixtures.sharedBodyCount();
}
int PhysicsWorld::jointCount() const { return impl_->b2w.GetJointCount(); }
int PhysicsWorld::contactCount() const { return impl_->b2w.GetContactCount(); }
int64_t PhysicsWorld::fixturesMade() const { return impl_->fixtures.made(); }
int64_t PhysicsWorld::collidersUpdated() const { return impl_->fixtures.updated(); }
int64_t PhysicsWorld::fullSyncs() const { return impl_->bodies.fullSyncs() + impl_->fixtures.fullSyncs(); }

int PhysicsWorld::awakeBodyCount() const {
  int n = 0;
  for (const b2Body* b = impl_->b2w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake()) ++n;
  return n;
}

int PhysicsWorld::longestFixtureList() const {
  int most = 0;
  for (const b2Body* b = impl_->b2w.GetBodyList(); b; b = b->GetNext()) {
    int n = 0;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    most = std::max(most, n);
  }
  return most;
}

// b2World keeps no fixture total, so the cost grows with bodies and fixtures.
int PhysicsWorld::fixtureCount() const {
  int n = 0;
  for (const b2Body* b = impl_->b2w.GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

void PhysicsWorld::track(Component& c) {
  const PhysicsPart p = partOf(c);
  if (p.collider) impl_->fixtures.track(*p.collider);
  if (p.body) impl_->bodies.track(*p.body);
  if (p.joint) impl_->joints.track(*p.joint);
}

void PhysicsWorld::onComponentDestroying(Component& c) {
  const PhysicsPart p = partOf(c);
  if (p.collider) {
    impl_->triggers.release(*p.collider, true);
    impl_->fixtures.untrack(*p.collider);
  } else if (p.body) {
    // Colliders on it end their pairs first; they come back on static bodies of their own.
    impl_->fixtures.forEachOn(p.body, [&](Collider2D& col) { impl_->triggers.release(col, true); });
    impl_->bodies.drop(*p.body);
    impl_->bodies.untrack(*p.body);
  } else if (p.joint) {
    impl_->joints.drop(*p.joint);
    impl_->joints.untrack(*p.joint);
  }
}

void PhysicsWorld::onObjectDestroying(GameObject& o) {
  // Exit callbacks run scripts that may change the component list, so the loops walk a copy of
  // Refs and skip those that have become empty.
  std::vector<Ref<Component>> comps;
  for (const auto& c : o.components()) comps.emplace_back(c.get());
  // Joints, then colliders (their exits while the object is whole), then the body.
  for (auto& r : comps)
    if (Component* c = r.get(); c && partOf(*c).joint) onComponentDestroying(*c);
  for (auto& r : comps)
    if (Component* c = r.get(); c && partOf(*c).collider) onComponentDestroying(*c);
  for (auto& r : comps)
    if (Component* c = r.get(); c && partOf(*c).body) onComponentDestroying(*c);
}

void PhysicsWorld::forget(Collider2D& c) {
  impl_->triggers.release(c, false);
  impl_->fixtures.untrack(c);
}

void PhysicsWorld::teardown() {
  // From here step and both syncs return at once, while queries still answer from the Box2D world
  // as last synced.
  impl_->tornDown = true;
  impl_->triggers.clear();
}

}  // namespace eng
