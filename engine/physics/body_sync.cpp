#include "engine/physics/body_sync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world_core.h"
#include "engine/physics/physics_impl.h"

namespace eng::physics_detail {

namespace {

constexpr double kFullTurn = 6.283185307179586;

// The angle a brought within half a turn of 0 by whole turns (a small one as it is).
double shortWay(double a) {
  constexpr double kHalfTurn = kFullTurn / 2;
  return a > kHalfTurn || a < -kHalfTurn ? a - kFullTurn * std::nearbyint(a / kFullTurn) : a;
}

b2BodyType b2TypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
  }
  return b2_dynamicBody;
}

}  // namespace

void BodySync::track(Rigidbody2D& rb) {
  auto& L = Access::link(rb);
  L.physics = &w_.owner;
  L.slot = static_cast<int>(list_.size());
  list_.push_back({&rb, TransformWatch::kNone, false});
  ownersChangedBelow(rb);
  sweep_ = true;
  liveDirty_ = true;
}

void BodySync::untrack(Rigidbody2D& rb) {
  auto& L = Access::link(rb);
  if (L.slot < 0) return;
  liveDirty_ = true;
  w_.watch.release(list_[static_cast<size_t>(L.slot)].watch, rb);
  list_.erase(list_.begin() + L.slot);
  for (size_t i = static_cast<size_t>(L.slot); i < list_.size(); ++i) Access::link(*list_[i].rb).slot = static_cast<int>(i);
  L.slot = -1;
  L.physics = nullptr;
  ownersChangedBelow(rb);
  // Searched from the back: an object that goes was queued just before.
  for (std::vector<Rigidbody2D*>* list : {&changed_, &massDirty_}) {
    const auto it = std::find(list->rbegin(), list->rend(), &rb);
    if (it != list->rend()) list->erase(std::next(it).base());
  }
}

void BodySync::massChanged(Rigidbody2D& rb) {
  auto& L = Access::link(rb);
  if (L.massDirty) return;
  L.massDirty = true;
  if (L.slot >= 0) massDirty_.push_back(&rb);
}

void BodySync::changed(Rigidbody2D& rb) {
  if (Access::link(rb).slot >= 0) changed_.push_back(&rb);
}

void BodySync::holdAgain() {
  for (Tracked& t : list_) t.watch = TransformWatch::kNone;
}

b2Body* BodySync::make(Rigidbody2D& rb) {
  auto& L = Access::link(rb);
  const Pose pose = poseOf(rb.transform());
  if (!finite(pose)) return nullptr;
  b2BodyDef d;
  d.type = b2TypeOf(Access::type(rb));
  d.position = toB2(pose.p);
  d.angle = pose.angle;
  d.linearVelocity = toB2(Access::storedVelocity(rb));
  d.angularVelocity = Access::storedAngularVelocity(rb) * kDegToRad;
  d.linearDamping = rb.drag();
  d.angularDamping = rb.angularDrag();
  d.gravityScale = rb.gravityScale();
  d.fixedRotation = rb.freezeRotation();
  d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  L.body = w_.b2w.CreateBody(&d);
  L.seenPosition = pose.p;
  L.seenAngle = pose.angle;
  L.held = pose.p;
  L.massDirty = true;
  liveDirty_ = true;
  ownersChangedBelow(rb);  // colliders below may now sit on it
  Access::applyMass(rb);
  return L.body;
}

void BodySync::drop(Rigidbody2D& rb) {
  auto& L = Access::link(rb);
  if (!L.body) return;
  liveDirty_ = true;
  // Colliders on it lose their fixtures (SayGoodbye), joints theirs.
  w_.b2w.DestroyBody(L.body);
  L.body = nullptr;
  ownersChangedBelow(rb);
}

// Moved by a script, a tween or a parent since the last step.
void BodySync::push(Rigidbody2D& rb) {
  auto& L = Access::link(rb);
  const Pose pose = poseOf(rb.transform());
  if (finite(pose) && (pose.p != L.seenPosition || pose.angle != L.seenAngle)) {
    L.body->SetTransform(toB2(pose.p), pose.angle);
    L.body->SetAwake(true);
    L.seenPosition = pose.p;
    L.seenAngle = pose.angle;
    L.held = pose.p;
  }
}

void BodySync::sync(bool all) {
  if (all || sweep_) {
    // Something may have joined or left the simulation: every body is looked at.
    sweep_ = false;
    liveDirty_ = true;
    changed_.clear();
    ++fullSyncs_;
    for (size_t i = 0; i < list_.size(); ++i) syncOne(list_[i], all);
    return;
  }
  // Otherwise only the bodies whose objects changed, and those whose transforms were
  // written or sit below one that was.
  for (Rigidbody2D* rb : changed_) syncOne(list_[static_cast<size_t>(Access::link(*rb).slot)], false);
  changed_.clear();
  TransformWatch& watch = w_.watch;
  for (const int e : watch.moved()) {
    if (!watch.movedUnderBody(e)) continue;
    for (Rigidbody2D* rb : watch.bodiesOn(e)) syncOne(list_[static_cast<size_t>(Access::link(*rb).slot)], false);
  }
}

void BodySync::syncOne(Tracked& t, bool all) {
  TransformWatch& watch = w_.watch;
  Rigidbody2D& rb = *t.rb;
  auto& L = Access::link(rb);
  bool moved = all || t.pending;
  if (t.watch == TransformWatch::kNone) {
    t.watch = watch.hold(rb.transform(), rb);
    moved = true;
  }
  const bool isLive = live(rb);
  if (!L.body) {
    if (isLive) make(rb);
    return;
  }
  if (L.body->IsEnabled() != isLive) {
    L.body->SetEnabled(isLive);
    liveDirty_ = true;
    moved = true;
  }
  if (!isLive) {
    t.pending = true;
    return;
  }
  t.pending = false;
  if (moved || watch.movedUnderBody(t.watch)) push(rb);
}

void BodySync::applyMassWhereDirty() {
  for (Rigidbody2D* rb : massDirty_)
    if (Access::link(*rb).massDirty) Access::applyMass(*rb);
  massDirty_.clear();
}

const std::vector<Rigidbody2D*>& BodySync::live() {
  if (liveDirty_) {
    liveDirty_ = false;
    live_.clear();
    liveBodies_.clear();
    for (const Tracked& t : list_)
      if (b2Body* b = Access::link(*t.rb).body; b && b->IsEnabled()) {
        live_.push_back(t.rb);
        liveBodies_.push_back(b);
      }
    awakeBefore_.assign(live_.size(), 1);
    movesAsked_ = true;
  }
  return live_;
}

void BodySync::prepare(float dt) {
  const std::vector<Rigidbody2D*>& bodies = live();
  const bool moves = movesAsked_;
  movesAsked_ = false;
  for (size_t i = 0; i < bodies.size(); ++i) {
    Rigidbody2D& rb = *bodies[i];
    // A sleeping body stands still (Box2D stops it when it lays it to rest): only a move
    // asked for wakes it here.
    if (moves) {
      const auto& L = Access::link(rb);
      if (L.hasMove || L.hasMoveRotation) {
        prepareOne(rb, dt);
        awakeBefore_[i] = 1;
        continue;
      }
    }
    const bool awake = liveBodies_[i]->IsAwake();
    awakeBefore_[i] = awake;
    if (awake && rb.constraints() != RigidbodyConstraints2D::None) prepareOne(rb, dt);
  }
}

void BodySync::prepareOne(Rigidbody2D& rb, float dt) {
  auto& L = Access::link(rb);
  b2Body* b = L.body;
  if (!b || !b->IsEnabled()) return;
  if (L.hasMove || L.hasMoveRotation) {
    L.velocityBeforeMove = fromB2(b->GetLinearVelocity());
    L.angularBeforeMove = b->GetAngularVelocity();
    if (L.hasMove) b->SetLinearVelocity(toB2((L.movePosition - fromB2(b->GetPosition())) / dt));
    if (L.hasMoveRotation) {
      // The short way round.
      float d = std::remainder(L.moveRotation - b->GetAngle(), 2.0f * b2_pi);
      b->SetAngularVelocity(d / dt);
    }
    b->SetAwake(true);
  }
  const auto c = rb.constraints();
  if (c == RigidbodyConstraints2D::None) return;
  if (has(c, RigidbodyConstraints2D::FreezeRotation) && b->GetAngularVelocity() != 0) b->SetAngularVelocity(0);
  if (has(c, RigidbodyConstraints2D::FreezePositionX) || has(c, RigidbodyConstraints2D::FreezePositionY)) {
    b2Vec2 v = b->GetLinearVelocity();
    if (has(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (has(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    b->SetLinearVelocity(v);
  }
}

void BodySync::writeBack() {
  TransformWatch& watch = w_.watch;
  const std::vector<Rigidbody2D*>& bodies = live();
  for (size_t i = 0; i < bodies.size(); ++i) {
    // A body that slept through the step did not move: nothing to write. (One that Box2D
    // woke or laid to rest in it is awake before or after.)
    if (!awakeBefore_[i] && !liveBodies_[i]->IsAwake()) continue;
    const Tracked& t = list_[static_cast<size_t>(Access::link(*bodies[i]).slot)];
    watch.writing(t.watch);
    const bool wrote = writeBackOne(*t.rb);
    watch.writing(TransformWatch::kNone);
    if (wrote) watch.wrote(t.watch);
  }
}

// True when it wrote the transform.
bool BodySync::writeBackOne(Rigidbody2D& rb) {
  auto& L = Access::link(rb);
  b2Body* b = L.body;
  if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) return false;
  b2Vec2 p = b->GetPosition();
  float angle = b->GetAngle();
  bool reset = false;
  b2Vec2 v = b->GetLinearVelocity();
  if (L.hasMove) {
    p = toB2(L.movePosition);
    v = toB2(L.velocityBeforeMove);
    reset = true;
  }
  if (L.hasMoveRotation) {
    angle = L.moveRotation;
    b->SetAngularVelocity(L.angularBeforeMove);
    reset = true;
  }
  if (L.hasMove || L.hasMoveRotation) L.held = fromB2(p);
  L.hasMove = L.hasMoveRotation = false;
  const auto c = rb.constraints();
  if (has(c, RigidbodyConstraints2D::FreezePositionX)) {
    reset = reset || p.x != L.held.x || v.x != 0;
    p.x = L.held.x;
    v.x = 0;
  }
  if (has(c, RigidbodyConstraints2D::FreezePositionY)) {
    reset = reset || p.y != L.held.y || v.y != 0;
    p.y = L.held.y;
    v.y = 0;
  }
  if (reset) {
    b->SetTransform(p, angle);
    b->SetLinearVelocity(v);
  }
  // A body frozen in every coordinate cannot move: it rests at once. (Box2D would keep it
  // awake for as long as it is held where its contacts' slop would push it, which for a
  // prop standing on two road tiles is for ever.) What meets it wakes it as any resting body.
  if (c == RigidbodyConstraints2D::FreezeAll && b->IsAwake()) b->SetAwake(false);
  const vec2 pos = fromB2(p);
  if (pos == L.seenPosition && angle == L.seenAngle) return false;  // resting
  Transform& t = rb.transform();
  const vec3 now = t.position();
  t.setPosition(vec3(pos, now.z));
  // The turn since the last write, the short way round: Box2D's angle runs on past a whole
  // turn (a wheel's does, turn after turn), the transform reads it within one.
  const float turn = static_cast<float>(shortWay(static_cast<double>(angle) - L.seenAngle));
  if (turn != 0) t.setRotation(glm::angleAxis(turn, vec3(0, 0, 1)) * t.rotation());
  // What the transform reads now, so that the next sync sees only real moves. A root that
  // only slid reads the position written and the angle it read before.
  const Pose seen = turn == 0 && !t.parent() ? Pose{pos, L.seenAngle} : poseOf(t);
  L.seenPosition = seen.p;
  L.seenAngle = seen.angle;
  // The transform reads the pose back through a rotation and a matrix, a few float steps
  // off; the next write starts from what it reads, so such noise never adds up. Where it
  // reads more than noise apart (a parent that cannot hold the pose), the body is put where
  // the transform is, so that they never drift apart. Whole turns are not apart: the body
  // keeps its running angle. Moving a body by noise, or by a whole turn, would cost Box2D a
  // new place in its broad phase for every fixture.
  // Noise: about 8 float steps, well inside what rebuilds a fixture (shapes.cpp).
  const float noise = 1e-6f * (1.0f + std::max(std::abs(pos.x), std::abs(pos.y)));
  const double apart = shortWay(static_cast<double>(seen.angle) - angle);
  if (!(std::abs(seen.p.x - pos.x) <= noise && std::abs(seen.p.y - pos.y) <= noise &&
        std::abs(apart) <= 1e-6 * (1.0 + std::abs(angle))))
    b->SetTransform(toB2(seen.p), seen.angle);
  return true;
}

// ====================================================================== Access

b2Body* Access::body(const Rigidbody2D& r) {
  auto& rb = const_cast<Rigidbody2D&>(r);
  auto& L = rb.link_;
  if (L.body) return L.body;
  PhysicsWorld::Impl& impl = rb.core().service<PhysicsWorld>().impl();
  if (impl.tornDown || !BodySync::live(rb)) return nullptr;
  impl.sync();  // the body with its fixtures, as the next step would make them
  return L.body;
}

void Access::applyMass(Rigidbody2D& rb) {
  auto& L = rb.link_;
  L.massDirty = false;
  b2Body* b = L.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();  // fixtures of density 1: mass = area, with the area's centre and inertia
  b2MassData md;
  b->GetMassData(&md);
  const float m = std::max(rb.mass_, 1e-4f);
  b2MassData out;
  out.mass = m;
  float centroidInertia;
  b2Vec2 centre = md.center;
  if (md.mass > 0) {
    centroidInertia = (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass);
  } else {
    centroidInertia = m / 6.0f;  // a unit square's
    centre.SetZero();
  }
  if (rb.customCenter_) {
    const vec3 w = rb.transform().transformPoint(vec3(rb.center_, 0));
    centre = b->GetLocalPoint(b2Vec2(w.x, w.y));
  }
  out.center = centre;
  // Box2D takes the inertia about the body's origin and asserts that the part about the
  // centre stays positive: keep it so even for a centre far from the origin.
  const float r2 = b2Dot(centre, centre);
  centroidInertia = std::max(centroidInertia, m * 1e-4f);
  out.I = centroidInertia + m * r2;
  for (int i = 0; i < 64 && !(out.I - out.mass * r2 > 0.0f); ++i) out.I = out.I * 1.001f + 1e-6f;
  b->SetMassData(&out);
}

void Access::applySettings(Rigidbody2D& rb) {
  b2Body* b = rb.link_.body ? body(rb) : nullptr;
  if (!b) return;
  const b2BodyType t = b2TypeOf(rb.type_);
  if (b->GetType() != t) {
    b->SetType(t);
    if (t != b2_dynamicBody) {
      b->SetLinearVelocity(b2Vec2(0, 0));
      b->SetAngularVelocity(0);
    }
    rb.link_.held = fromB2(b->GetPosition());
  }
  b->SetGravityScale(rb.gravityScale_);
  b->SetLinearDamping(rb.drag_);
  b->SetAngularDamping(rb.angularDrag_);
  if (b->IsFixedRotation() != rb.freezeRotation()) b->SetFixedRotation(rb.freezeRotation());
  applyMass(rb);
  b->SetAwake(true);
}

}  // namespace eng::physics_detail
