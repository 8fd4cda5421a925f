#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/script.h"
#include "engine/core/world_core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_access.h"

namespace eng {

using physics_detail::Access;
using physics_detail::colliderOf;
using physics_detail::fromB2;
using physics_detail::Pose;
using physics_detail::poseOf;
using physics_detail::toB2;

namespace physics_detail {

Pose poseOf(const mat4& m) {
  const vec3 x(m[0]);
  return {vec2(m[3]), std::atan2(x.y, x.x)};
}

}  // namespace physics_detail

namespace {

constexpr float kLongestRay = 1.0e5f;
constexpr float kShortestEdge = 0.01f;  // Box2D welds polygon corners closer than this
// Shapes whose corners lie farther than this from their body's origin (a huge scale) are not
// simulated: Box2D's areas and centroids of them overflow a float.
constexpr float kFarthestCorner = 1.0e5f;

// A 2D affine map: columns a = (m00, m10), b = (m01, m11), translation t.
struct Affine {
  vec2 a{1, 0}, b{0, 1}, t{0, 0};
  vec2 operator()(vec2 p) const { return a * p.x + b * p.y + t; }
};

// The collider's local space as seen from a body at `frame`.
Affine relative(const Pose& frame, const mat4& colliderToWorld) {
  const float c = std::cos(-frame.angle), s = std::sin(-frame.angle);
  auto turn = [&](vec2 v) { return vec2(c * v.x - s * v.y, s * v.x + c * v.y); };
  Affine r;
  r.a = turn(vec2(colliderToWorld[0]));
  r.b = turn(vec2(colliderToWorld[1]));
  r.t = turn(vec2(colliderToWorld[3]) - frame.p);
  return r;
}

// Box2D asserts on positions and angles that are not numbers: such poses stay out of it.
bool finite(const Pose& p) { return std::isfinite(p.p.x) && std::isfinite(p.p.y) && std::isfinite(p.angle); }

// Whether a collider's shape, as its signature reads now, is still the one its fixture was
// made from. A body writes its pose to its transform and reads it back through a rotation
// and a matrix, so the values wobble in their last bits from step to step; rebuilding the
// fixture on such noise would throw away its contacts (and Box2D's warm starting with
// them). Only a real change rebuilds: the basis, offset and size by more than a hundred
// thousandth of their magnitude, the place on the body by more than a few float steps of
// the world coordinates it comes from (`worldScale`, metres from the origin).
bool sameShape(const float* now, const float* made, int n, float worldScale) {
  constexpr float kRelative = 1e-5f;
  constexpr float kPlace = 2e-6f;  // of worldScale: about 8 float steps at any distance
  for (int i = 0; i < n; ++i) {
    const float magnitude = std::max({1.0f, std::abs(now[i]), std::abs(made[i])});
    float tolerance = kRelative * magnitude;
    if (i == 4 || i == 5) tolerance += kPlace * worldScale;  // the translation of the shape
    if (!(std::abs(now[i] - made[i]) <= tolerance)) return false;
  }
  return true;
}

b2BodyType b2TypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// True when the object or one of its parents is being destroyed.
bool going(const GameObject& o) {
  for (const Transform* t = &o.transform; t; t = t->parent())
    if (t->gameObject().isBeingDestroyed()) return true;
  return false;
}

}  // namespace

// ====================================================================== Impl

struct PhysicsWorld::Impl final : b2DestructionListener, b2ContactFilter {
  struct Pair {
    uint64_t ka, kb;  // handle keys, ka < kb
    Ref<Collider2D> a, b;
    bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
    bool same(const Pair& o) const { return ka == o.ka && kb == o.kb; }
  };

  Impl(WorldCore& w, PhysicsWorld& o) : world(w), owner(o), b2w(b2Vec2(0.0f, -9.81f)) {
    b2w.SetDestructionListener(this);
    b2w.SetContactFilter(this);
    b2BodyDef d;
    ground = b2w.CreateBody(&d);
  }

  // Box2D removed these along with a body: forget them.
  void SayGoodbye(b2Joint* j) override {
    if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) Access::link(*jc).joint = nullptr;
  }
  void SayGoodbye(b2Fixture* f) override {
    if (Collider2D* c = colliderOf(f)) {
      Access::link(*c).fixture = nullptr;
      Access::link(*c).bodyOwner = nullptr;
    }
  }

  WorldCore& world;
  PhysicsWorld& owner;
  b2World b2w;
  b2Body* ground = nullptr;  // the world's fixed point for joints without a connected body
  std::vector<Ref<Collider2D>> colliders;
  std::vector<Ref<Rigidbody2D>> bodies;
  std::vector<Ref<Joint2D>> joints;
  std::vector<Pair> touching;  // sorted
  int filterVersion = 0;
  bool tornDown = false;
  int64_t fixturesMade = 0;

  // ---------------------------------------------------------------- bodies

  static bool bodyLive(const Rigidbody2D& rb) {
    return rb.simulated() && rb.gameObject().activeInHierarchy() && !rb.gameObject().isBeingDestroyed();
  }

  b2Body* makeBody(Rigidbody2D& rb) {
    auto& L = Access::link(rb);
    const Pose pose = poseOf(rb.transform());
    if (!finite(pose)) return nullptr;
    b2BodyDef d;
    d.type = b2TypeOf(Access::type(rb));
    d.position = toB2(pose.p);
    d.angle = pose.angle;
    d.linearVelocity = toB2(Access::storedVelocity(rb));
    d.angularVelocity = Access::storedAngularVelocity(rb) * physics_detail::kDegToRad;
    d.linearDamping = rb.drag();
    d.angularDamping = rb.angularDrag();
    d.gravityScale = rb.gravityScale();
    d.fixedRotation = rb.freezeRotation();
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    L.body = b2w.CreateBody(&d);
    L.physics = &owner;
    L.seenPosition = pose.p;
    L.seenAngle = pose.angle;
    L.held = pose.p;
    L.massDirty = true;
    owner.onHierarchyChanged();  // colliders below may now sit on it
    Access::applyMass(rb);
    return L.body;
  }

  void dropBody(Rigidbody2D& rb) {
    auto& L = Access::link(rb);
    if (!L.body) return;
    // Colliders on it lose their fixtures (SayGoodbye), joints theirs.
    b2w.DestroyBody(L.body);
    L.body = nullptr;
    owner.onHierarchyChanged();
  }

  void syncBody(Rigidbody2D& rb) {
    auto& L = Access::link(rb);
    const bool live = bodyLive(rb);
    if (!L.body) {
      if (live) makeBody(rb);
      return;
    }
    if (L.body->IsEnabled() != live) L.body->SetEnabled(live);
    if (!live) return;
    const Pose pose = poseOf(rb.transform());
    if (finite(pose) && (pose.p != L.seenPosition || pose.angle != L.seenAngle)) {
      // Moved by a script, a tween or a parent since the last step.
      L.body->SetTransform(toB2(pose.p), pose.angle);
      L.body->SetAwake(true);
      L.seenPosition = pose.p;
      L.seenAngle = pose.angle;
      L.held = pose.p;
    }
  }

  // Before a Box2D step: moves asked for, frozen velocities.
  void prepareBody(Rigidbody2D& rb, float dt) {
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
    if (has(c, RigidbodyConstraints2D::FreezeRotation) && b->GetAngularVelocity() != 0) b->SetAngularVelocity(0);
    if (has(c, RigidbodyConstraints2D::FreezePositionX) || has(c, RigidbodyConstraints2D::FreezePositionY)) {
      b2Vec2 v = b->GetLinearVelocity();
      if (has(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
      if (has(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }

  // After a Box2D step: frozen coordinates back, moves finished, the transform written.
  void writeBack(Rigidbody2D& rb) {
    auto& L = Access::link(rb);
    b2Body* b = L.body;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) return;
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
    const vec2 pos = fromB2(p);
    if (pos == L.seenPosition && angle == L.seenAngle) return;  // resting
    Transform& t = rb.transform();
    const vec3 now = t.position();
    t.setPosition(vec3(pos, now.z));
    const float turn = angle - L.seenAngle;
    if (turn != 0) t.setRotation(glm::angleAxis(turn, vec3(0, 0, 1)) * t.rotation());
    // What the transform reads now, so that the next sync sees only real moves.
    const Pose seen = poseOf(t);
    L.seenPosition = seen.p;
    L.seenAngle = seen.angle;
    if (seen.p != pos || seen.angle != angle) {
      // Keep the body exactly where its transform reads, so that they never drift apart.
      b->SetTransform(toB2(seen.p), seen.angle);
    }
  }

  // ---------------------------------------------------------------- colliders

  Rigidbody2D* bodyOwnerOf(Collider2D& c) {
    auto& L = Access::link(c);
    if (L.parentVersion != owner.hierarchyVersion_) {
      L.foundBody = c.gameObject().GetComponentInParent<Rigidbody2D>().get();
      L.parentVersion = owner.hierarchyVersion_;
    }
    return L.foundBody;
  }

  void dropFixture(Collider2D& c) {
    auto& L = Access::link(c);
    if (L.fixture) {
      b2Body* b = L.fixture->GetBody();
      if (Rigidbody2D* rb = L.bodyOwner; rb && Access::link(*rb).body == b) Access::link(*rb).massDirty = true;
      b->DestroyFixture(L.fixture);
      L.fixture = nullptr;
    }
    if (L.ownBody) {
      b2w.DestroyBody(L.ownBody);
      L.ownBody = nullptr;
    }
    L.bodyOwner = nullptr;
  }

  static bool near(vec2 p) { return std::abs(p.x) <= kFarthestCorner && std::abs(p.y) <= kFarthestCorner; }

  // What a collider's shape is made from, in its body's frame; false when the shape is too
  // small or too far out to simulate.
  static bool signatureOf(Collider2D& c, const Affine& rel, float* sig) {
    sig[0] = rel.a.x, sig[1] = rel.a.y, sig[2] = rel.b.x, sig[3] = rel.b.y, sig[4] = rel.t.x, sig[5] = rel.t.y;
    sig[6] = c.offset.x, sig[7] = c.offset.y;
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
      sig[8] = box->size.x, sig[9] = box->size.y, sig[10] = 0;
      // Both sides long enough and the box not squashed flat (a zero scale, a pop-in tween
      // starting from nothing): Box2D cannot make such polygons.
      const vec2 u = rel.a * box->size.x, v = rel.b * box->size.y;
      const Rect r = box->localRect();
      for (const vec2 corner : {r.min(), vec2(r.xMax(), r.y), r.max(), vec2(r.x, r.yMax())})
        if (!near(rel(corner))) return false;
      return glm::length(u) >= kShortestEdge && glm::length(v) >= kShortestEdge &&
             std::abs(u.x * v.y - u.y * v.x) >= kShortestEdge * kShortestEdge;
    }
    if (auto* ball = dynamic_cast<CircleCollider2D*>(&c)) {
      sig[8] = ball->radius, sig[9] = 0, sig[10] = 1;
      const float r = ball->radius * std::max(glm::length(rel.a), glm::length(rel.b));
      return r >= kShortestEdge * 0.5f && r <= kFarthestCorner && near(rel(c.offset));
    }
    return false;
  }

  // The Box2D shape of a collider whose signature was fine.
  static b2Shape* shapeOf(Collider2D& c, const Affine& rel, b2PolygonShape& poly, b2CircleShape& circle) {
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
      const Rect r = box->localRect();
      const b2Vec2 pts[4] = {toB2(rel(r.min())), toB2(rel(vec2(r.xMax(), r.y))), toB2(rel(r.max())),
                             toB2(rel(vec2(r.x, r.yMax())))};
      poly.Set(pts, 4);
      return &poly;
    }
    auto& ball = static_cast<CircleCollider2D&>(c);
    circle.m_p = toB2(rel(c.offset));
    circle.m_radius = ball.radius * std::max(glm::length(rel.a), glm::length(rel.b));
    return &circle;
  }

  // Box2D's own filter bits are 16 wide; the 32 layers are matched here instead.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D *a = colliderOf(fa), *b = colliderOf(fb);
    if (!a || !b) return true;
    return owner.settings_.collides(Access::link(*a).layer, Access::link(*b).layer);
  }

  // Box2D leaves resting bodies asleep when a shape appears or moves beside them, and a
  // sleeping body makes no new contacts: wake what is around the fixture.
  void wakeAround(b2Fixture* f) {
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
    b2w.QueryAABB(&cb, box);
    if (cb.self->GetType() != b2_staticBody) cb.self->SetAwake(true);
  }

  void syncCollider(Collider2D& c) {
    auto& L = Access::link(c);
    L.physics = &owner;
    Rigidbody2D* rb = bodyOwnerOf(c);
    const bool live = c.isActiveAndEnabled() && !going(c.gameObject());
    b2Body* target = nullptr;
    Pose frame;
    mat4 toWorld = c.transform().localToWorld();
    if (live && rb) {
      target = Access::link(*rb).body;
      if (!target) {  // a rigid body that is not in the simulation holds no fixtures
        dropFixture(c);
        return;
      }
      frame = {fromB2(target->GetPosition()), target->GetAngle()};
    } else if (live && finite(poseOf(toWorld))) {
      frame = poseOf(toWorld);
      if (L.ownBody && (fromB2(L.ownBody->GetPosition()) != frame.p || L.ownBody->GetAngle() != frame.angle)) {
        L.ownBody->SetTransform(toB2(frame.p), frame.angle);
        if (L.fixture) wakeAround(L.fixture);
      }
      target = L.ownBody;
    } else {
      dropFixture(c);
      return;
    }
    if (rb && L.ownBody) dropFixture(c);  // it has found a rigid body since
    const Affine rel = relative(frame, toWorld);
    float sig[physics_detail::ColliderLink::kShapeValues];
    const bool ok = signatureOf(c, rel, sig);
    const vec2 placed = vec2(toWorld[3]);
    const float worldScale = std::max({std::abs(frame.p.x), std::abs(frame.p.y), std::abs(placed.x), std::abs(placed.y)});
    if (L.fixture && (!ok || L.fixture->GetBody() != target ||
                      !sameShape(sig, L.shape, physics_detail::ColliderLink::kShapeValues, worldScale) ||
                      L.fixture->IsSensor() != c.isTrigger || L.bodyOwner != rb))
      dropFixture(c);
    if (!ok) return;
    const int layer = c.gameObject().layer;
    if (!L.fixture) {
      L.layer = layer;
      if (!rb) {
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = toB2(frame.p);
        d.angle = frame.angle;
        L.ownBody = b2w.CreateBody(&d);
        target = L.ownBody;
      }
      b2PolygonShape poly;
      b2CircleShape circle;
      b2FixtureDef fd;
      fd.shape = shapeOf(c, rel, poly, circle);
      fd.friction = std::max(0.0f, c.friction);
      fd.restitution = std::max(0.0f, c.bounciness);
      fd.density = c.isTrigger ? 0.0f : 1.0f;  // the body's mass is spread later (applyMass)
      fd.isSensor = c.isTrigger;
      fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
      L.fixture = target->CreateFixture(&fd);
      ++fixturesMade;
      if (target->IsEnabled()) wakeAround(L.fixture);
      std::copy(std::begin(sig), std::end(sig), L.shape);
      L.bodyOwner = rb;
      L.layer = layer;
      L.filterVersion = filterVersion;
      if (rb) Access::link(*rb).massDirty = true;
      return;
    }
    if (L.fixture->GetFriction() != c.friction) L.fixture->SetFriction(std::max(0.0f, c.friction));
    if (L.fixture->GetRestitution() != c.bounciness) L.fixture->SetRestitution(std::max(0.0f, c.bounciness));
    if (L.layer != layer || L.filterVersion != filterVersion) {
      L.layer = layer;
      L.filterVersion = filterVersion;
      L.fixture->Refilter();
      wakeAround(L.fixture);
    }
  }

  // ---------------------------------------------------------------- joints

  void dropJoint(Joint2D& j) {
    auto& L = Access::link(j);
    if (L.joint) b2w.DestroyJoint(L.joint);
    L.joint = nullptr;
  }

  void syncJoint(Joint2D& j) {
    auto& L = Access::link(j);
    L.physics = &owner;
    Rigidbody2D* a = j.gameObject().findComponent<Rigidbody2D>();
    Rigidbody2D* b = j.connectedBody.get();
    const bool toWorld = !j.connectedBody.wasSet();
    b2Body* ba = a ? Access::link(*a).body : nullptr;
    b2Body* bb = b ? Access::link(*b).body : (toWorld ? ground : nullptr);
    const bool want = j.isActiveAndEnabled() && !going(j.gameObject()) && ba && bb && ba != bb;
    if (L.joint && (!want || L.madeA != a || L.madeB != b || L.madeAnchor != j.anchor ||
                    L.madeCollision != j.enableCollision || L.madeAuto != j.autoConfigureConnectedAnchor ||
                    (!j.autoConfigureConnectedAnchor && L.madeConnectedAnchor != j.connectedAnchor)))
      dropJoint(j);
    if (!a && !L.warned && j.isActiveAndEnabled()) {
      L.warned = true;
      world.log().error(j.typeName() + " on \"" + j.gameObject().path() +
                        "\" needs a Rigidbody2D on the same object; it joins nothing");
    }
    if (!want || L.joint) return;
    const vec2 worldAnchor = vec2(j.transform().transformPoint(vec3(j.anchor, 0)));
    b2Vec2 localB;
    if (j.autoConfigureConnectedAnchor) {
      localB = bb->GetLocalPoint(toB2(worldAnchor));
      j.connectedAnchor = b ? vec2(b->transform().inverseTransformPoint(vec3(worldAnchor, 0))) : worldAnchor;
    } else if (b) {
      localB = bb->GetLocalPoint(toB2(vec2(b->transform().transformPoint(vec3(j.connectedAnchor, 0)))));
    } else {
      localB = toB2(j.connectedAnchor);
    }
    b2Joint* made = nullptr;
    if (auto* wheel = dynamic_cast<WheelJoint2D*>(&j)) {
      b2WheelJointDef d;
      d.bodyA = ba;
      d.bodyB = bb;
      d.collideConnected = j.enableCollision;
      d.localAnchorA = ba->GetLocalPoint(toB2(worldAnchor));
      d.localAnchorB = localB;
      const float angle = Access::suspension(*wheel).angle * physics_detail::kDegToRad;
      d.localAxisA = ba->GetLocalVector(b2Vec2(std::cos(angle), std::sin(angle)));
      d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
      made = b2w.CreateJoint(&d);
    } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&j)) {
      (void)hinge;
      b2RevoluteJointDef d;
      d.bodyA = ba;
      d.bodyB = bb;
      d.collideConnected = j.enableCollision;
      d.localAnchorA = ba->GetLocalPoint(toB2(worldAnchor));
      d.localAnchorB = localB;
      d.referenceAngle = bb->GetAngle() - ba->GetAngle();
      d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
      made = b2w.CreateJoint(&d);
    }
    if (!made) return;
    L.joint = made;
    L.madeA = a;
    L.madeB = b;
    L.madeAnchor = j.anchor;
    L.madeConnectedAnchor = j.connectedAnchor;
    L.madeCollision = j.enableCollision;
    L.madeAuto = j.autoConfigureConnectedAnchor;
    Access::applyJointSettings(j);
  }

  // ---------------------------------------------------------------- the step

  template <class T>
  static void prune(std::vector<Ref<T>>& v) {
    std::erase_if(v, [](const Ref<T>& r) { return !r; });
  }

  void sync() {
    if (tornDown) return;
    prune(bodies);
    prune(colliders);
    prune(joints);
    for (size_t i = 0; i < bodies.size(); ++i)
      if (Rigidbody2D* rb = bodies[i].get()) syncBody(*rb);
    for (size_t i = 0; i < colliders.size(); ++i)
      if (Collider2D* c = colliders[i].get()) syncCollider(*c);
    for (size_t i = 0; i < bodies.size(); ++i)
      if (Rigidbody2D* rb = bodies[i].get(); rb && Access::link(*rb).massDirty) Access::applyMass(*rb);
    for (size_t i = 0; i < joints.size(); ++i)
      if (Joint2D* j = joints[i].get()) syncJoint(*j);
  }

  // The colliders touching now where one is a trigger, sorted.
  std::vector<Pair> touchingNow() {
    std::vector<Pair> now;
    for (b2Contact* ct = b2w.GetContactList(); ct; ct = ct->GetNext()) {
      if (!ct->IsTouching()) continue;
      b2Fixture *fa = ct->GetFixtureA(), *fb = ct->GetFixtureB();
      if (!fa->IsSensor() && !fb->IsSensor()) continue;
      Collider2D *a = colliderOf(fa), *b = colliderOf(fb);
      if (!a || !b) continue;
      uint64_t ka = a->handle().key(), kb = b->handle().key();
      if (kb < ka) {
        std::swap(a, b);
        std::swap(ka, kb);
      }
      now.push_back({ka, kb, Ref<Collider2D>(a), Ref<Collider2D>(b)});
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.same(y); }), now.end());
    return now;
  }

  // Tells the scripts of `self`'s object (and of its rigid body's object) about `other`.
  void tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
    Collider2D* s = self.get();
    if (!s || !other) return;
    std::vector<Ref<GameObject>> objs{s->gameObject().ref()};
    if (Rigidbody2D* rb = Access::link(*s).bodyOwner ? Access::link(*s).bodyOwner : bodyOwnerOf(*s))
      if (&rb->gameObject() != &s->gameObject()) objs.push_back(rb->gameObject().ref());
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
        world.guard(*sc, entry, [&] {
          if (enter)
            sc->OnTriggerEnter2D(*oc);
          else
            sc->OnTriggerExit2D(*oc);
        });
      }
    }
  }

  void tellPair(const Pair& p, bool enter) {
    tell(p.a, p.b, enter);
    tell(p.b, p.a, enter);
  }

  void dispatchTriggers() {
    std::vector<Pair> now = touchingNow();
    std::vector<Pair> gone, fresh;
    std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(fresh));
    touching = std::move(now);
    if (owner.quiet_) return;
    for (const Pair& p : gone) tellPair(p, false);
    for (const Pair& p : fresh) tellPair(p, true);
  }

  void step(float dt) {
    if (tornDown) return;
    sync();
    for (size_t i = 0; i < bodies.size(); ++i)
      if (Rigidbody2D* rb = bodies[i].get()) prepareBody(*rb, dt);
    b2w.Step(dt, kVelocityIterations, kPositionIterations);
    for (size_t i = 0; i < bodies.size(); ++i)
      if (Rigidbody2D* rb = bodies[i].get()) writeBack(*rb);
    dispatchTriggers();
  }

  // A collider leaves the world now: its touching pairs end, told to whoever stays.
  void release(Collider2D& c, bool tellOthers = true) {
    const uint64_t k = c.handle().key();
    std::vector<Pair> ended;
    std::erase_if(touching, [&](const Pair& p) {
      if (p.ka != k && p.kb != k) return false;
      ended.push_back(p);
      return true;
    });
    dropFixture(c);
    if (tornDown || owner.quiet_ || !tellOthers) return;
    for (const Pair& p : ended) tellPair(p, false);
  }
};

// ====================================================================== rigid bodies

b2Body* physics_detail::Access::body(const Rigidbody2D& r) {
  auto& rb = const_cast<Rigidbody2D&>(r);
  auto& L = rb.link_;
  if (L.body) return L.body;
  WorldCore& w = rb.core();
  PhysicsWorld::Impl& impl = w.service<PhysicsWorld>().impl();
  if (impl.tornDown || !PhysicsWorld::Impl::bodyLive(rb)) return nullptr;
  impl.sync();  // the body with its fixtures, as the next step would make them
  return L.body;
}

void physics_detail::Access::applyMass(Rigidbody2D& rb) {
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

void physics_detail::Access::applySettings(Rigidbody2D& rb) {
  b2Body* b = rb.link_.body;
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

void physics_detail::Access::applyJointSettings(Joint2D& j) {
  b2Joint* bj = j.link_.joint;
  if (!bj) return;
  if (auto* wheel = dynamic_cast<WheelJoint2D*>(&j)) {
    auto* wj = static_cast<b2WheelJoint*>(bj);
    const JointSuspension2D& s = wheel->suspension_;
    if (s.frequency > 0) {
      float stiffness = 0, damping = 0;
      b2LinearStiffness(stiffness, damping, s.frequency, std::max(0.0f, s.dampingRatio), wj->GetBodyA(), wj->GetBodyB());
      wj->EnableLimit(false);
      wj->SetStiffness(stiffness);
      wj->SetDamping(damping);
    } else {  // a rigid axle
      wj->SetStiffness(0);
      wj->SetDamping(0);
      wj->SetLimits(0, 0);
      wj->EnableLimit(true);
    }
    wj->EnableMotor(wheel->useMotor_);
    wj->SetMotorSpeed(wheel->motor_.motorSpeed * kDegToRad);
    wj->SetMaxMotorTorque(std::max(0.0f, wheel->motor_.maxMotorTorque));
    wj->GetBodyA()->SetAwake(true);
    wj->GetBodyB()->SetAwake(true);
  } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&j)) {
    auto* rj = static_cast<b2RevoluteJoint*>(bj);
    rj->EnableMotor(hinge->useMotor_);
    rj->SetMotorSpeed(hinge->motor_.motorSpeed * kDegToRad);
    rj->SetMaxMotorTorque(std::max(0.0f, hinge->motor_.maxMotorTorque));
    const float lo = std::min(hinge->limits_.min, hinge->limits_.max), hi = std::max(hinge->limits_.min, hinge->limits_.max);
    rj->SetLimits(lo * kDegToRad, hi * kDegToRad);
    rj->EnableLimit(hinge->useLimits_);
    rj->GetBodyA()->SetAwake(true);
    rj->GetBodyB()->SetAwake(true);
  }
}

// ====================================================================== PhysicsWorld

PhysicsWorld::PhysicsWorld(WorldCore& world) : world_(world), impl_(std::make_unique<Impl>(world, *this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setSettings(const PhysicsSettings& s) {
  settings_ = s;
  impl_->b2w.SetGravity(toB2(s.gravity));
  ++impl_->filterVersion;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  settings_.setCollides(a, b, collide);
  ++impl_->filterVersion;
}

void PhysicsWorld::setGravity(vec2 g) {
  settings_.gravity = g;
  impl_->b2w.SetGravity(toB2(g));
}

void PhysicsWorld::step(float dt) { impl_->step(dt); }
void PhysicsWorld::sync() { impl_->sync(); }

int PhysicsWorld::triggerPairCount() const { return static_cast<int>(impl_->touching.size()); }
int PhysicsWorld::bodyCount() const { return impl_->b2w.GetBodyCount() - 1; }  // without the ground
int PhysicsWorld::jointCount() const { return impl_->b2w.GetJointCount(); }
int64_t PhysicsWorld::fixturesMade() const { return impl_->fixturesMade; }
int PhysicsWorld::fixtureCount() const {
  int n = 0;
  for (const b2Body* b = impl_->b2w.GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

void PhysicsWorld::track(Component& c) {
  if (auto* col = dynamic_cast<Collider2D*>(&c)) {
    Access::link(*col).physics = this;
    impl_->colliders.emplace_back(col);
  } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) {
    Access::link(*rb).physics = this;
    impl_->bodies.emplace_back(rb);
    onHierarchyChanged();
  } else if (auto* j = dynamic_cast<Joint2D*>(&c)) {
    Access::link(*j).physics = this;
    impl_->joints.emplace_back(j);
  }
}

void PhysicsWorld::onComponentDestroying(Component& c) {
  if (auto* col = dynamic_cast<Collider2D*>(&c)) {
    impl_->release(*col);
  } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) {
    // Colliders on it end their pairs first; they come back on static bodies of their own.
    for (auto& r : impl_->colliders)
      if (Collider2D* col = r.get(); col && Access::link(*col).bodyOwner == rb) impl_->release(*col);
    impl_->dropBody(*rb);
    onHierarchyChanged();  // colliders below look for their rigid body again
  } else if (auto* j = dynamic_cast<Joint2D*>(&c)) {
    impl_->dropJoint(*j);
  }
}

void PhysicsWorld::onObjectDestroying(GameObject& o) {
  std::vector<Ref<Component>> comps;
  for (const auto& c : o.components()) comps.emplace_back(c.get());
  // Joints, then colliders (their exits while the object is whole), then the body.
  for (auto& r : comps)
    if (auto* j = dynamic_cast<Joint2D*>(r.get())) impl_->dropJoint(*j);
  for (auto& r : comps)
    if (auto* col = dynamic_cast<Collider2D*>(r.get())) impl_->release(*col);
  for (auto& r : comps)
    if (auto* rb = dynamic_cast<Rigidbody2D*>(r.get())) onComponentDestroying(*rb);
}

void PhysicsWorld::forget(Collider2D& c) { impl_->release(c, false); }

void PhysicsWorld::teardown() {
  impl_->tornDown = true;
  impl_->touching.clear();
}

// ====================================================================== queries

namespace {

bool admits(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

}  // namespace

RaycastHit2D PhysicsWorld::raycast(vec2 origin, vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> all = raycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(vec2 origin, vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
  sync();
  const vec2 dir = direction / len;
  const float reach = std::min(distance, kLongestRay);
  struct Callback final : b2RayCastCallback {
    b2Vec2 origin;
    uint32_t mask;
    bool triggers;
    float reach;
    std::vector<RaycastHit2D>* hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = colliderOf(f);
      if (!c) return -1;
      if (f->IsSensor() && !triggers) return -1;
      if (!admits(mask, c->gameObject().layer)) return -1;
      if (f->TestPoint(origin)) return -1;  // the ray starts inside it
      RaycastHit2D h;
      h.collider = Ref<Collider2D>(c);
      h.rigidbody = Ref<Rigidbody2D>(Access::link(*c).bodyOwner);
      h.point = fromB2(point);
      h.normal = fromB2(normal);
      h.fraction = fraction;
      h.distance = fraction * reach;
      hits->push_back(h);
      return 1;  // every hit; sorted below
    }
  } cb;
  cb.origin = toB2(origin);
  cb.mask = layerMask;
  cb.triggers = queriesHitTriggers;
  cb.reach = reach;
  cb.hits = &hits;
  impl_->b2w.RayCast(&cb, toB2(origin), toB2(origin + dir * reach));
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  return hits;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
  sync();
  struct Callback final : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    bool triggers;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = colliderOf(f);
      if (c && (triggers || !f->IsSensor()) && admits(mask, c->gameObject().layer) && f->TestPoint(p))
        out->push_back(c);
      return true;
    }
  } cb;
  cb.p = toB2(point);
  cb.mask = layerMask;
  cb.triggers = queriesHitTriggers;
  cb.out = &out;
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
  impl_->b2w.QueryAABB(&cb, box);
  // Oldest collider first, so the answer does not depend on Box2D's tree.
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->handle().index < b->handle().index; });
  return out;
}

Collider2D* PhysicsWorld::overlapPoint(vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> all = overlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace eng
