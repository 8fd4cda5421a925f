// Cost of one physics step of the driving run, through our adapter and on raw Box2D 2.4,
// side by side in one program so that their ratio is measured in one run.
//
// The world is the driving run's: the shipped car (a 3 x 1 m body of 120 kg with its three
// triggers, two wheels of 10 kg on wheel joints with 4 Hz suspension and 600 N m motors;
// see the tuning note in game/driving/CarController.cpp) on a level road of 4 m tiles, with
// coins (static triggers) and crates (frozen dynamic bodies with a trigger and a solid box
// the car passes through) along the way. Every step drives the car as its controller does
// with the gas held: the motors ramp towards 1500 deg/s while the car is on the ground, a
// 140 N m torque leans it, then one physics step, then the downward ground probe.
//
// Both sides build the same bodies, shapes, joints, layers, masses and step settings from
// one course description. The world is built again every kCycleSteps steps (20 s of game
// time), outside the timing; the road is long enough for the whole cycle.
//
// The raw side comes in two layouts of the same world:
//   weak  every piece of scenery a static body of its own, and the frozen crates held in
//         place by hand every step, so that they never sleep;
//   good  as a seasoned Box2D user lays it out: one static body holding every fixture of
//         the scenery, the crates made asleep (nothing the car can touch reaches them; one
//         that something woke is put back and to sleep after the step), the ground probe a
//         ray clipped at the nearest hit.
// The adapter is measured against the good layout: it must come close to what one would
// write by hand, not merely beat a careless world.
//
// Counters: car_x (where the car is at the end of a cycle, averaged over cycles), lean (the
// largest tilt of the car body seen, degrees), fixtures_per_step (fixtures the adapter made
// during the timed steps, per step), contacts (Box2D's contacts at the end of a cycle: the
// same on both sides when the worlds are the same), allocs_per_step (heap allocations during
// the timed steps, per step).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/world/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

using bench::gAllocations;

namespace {

using eng::vec2;

constexpr float kDt = 0.02f;
constexpr int kCycleSteps = 1000;
constexpr float kDegToRad = 0.017453292519943295f;

// Layers of assets/physics.json.
constexpr int kIgnoreRaycast = 2, kCar = 8, kGround = 9, kHitProp = 10;

// The course: where everything is. Both worlds are built from it.
struct Course {
  // Road tiles: static boxes 4 x 2 m with their top at y = 0, scaled 1.006 along x so that
  // neighbours overlap a little, friction 1.
  float firstTileX = -18.0f;
  int tiles = 160;  // 640 m: the car covers about 260 m in a cycle
  float tileWidth = 4.0f, tileScale = 1.006f;
  // The car's origin; the wheels hang at (+-1.1, -0.7) from it.
  vec2 car{2.0f, 1.25f};
  std::vector<vec2> coins, crates;

  Course() {
    for (int group = 0; group < 12; ++group)
      for (int i = 0; i < 7; ++i) coins.push_back({16.0f + 45.0f * static_cast<float>(group) + 1.4f * static_cast<float>(i), 1.6f});
    for (int i = 0; i < 18; ++i) crates.push_back({30.0f + 30.0f * static_cast<float>(i), 0.6f});
  }
};

const Course& course() {
  static const Course c;
  return c;
}

struct CarTuning {
  float bodyMass = 120, wheelMass = 10;
  vec2 bodySize{3, 1};
  vec2 centreOfMass{0, -0.6f};
  float wheelRadius = 0.5f;
  float axleX = 1.1f, axleY = -0.7f;
  float motorTorque = 600, motorPower = 1500, maxSpeed = 14, rotateForce = 140;
  float groundDistance = 2.1f;
  // The body's triggers: centre and size, on the car's layer.
  struct Box {
    vec2 at, size;
  };
  Box triggers[3] = {{{0.3f, 0}, {4.6f, 1.8f}}, {{0, 0.2f}, {4.2f, 2.2f}}, {{0, 0.8f}, {2.2f, 0.4f}}};
};
const CarTuning kCarTuning;

// What the car's controller does with the gas held, once a physics step.
struct Driver {
  float motorSpeed = 0;  // deg/s, negative forward
  bool grounded = false;
  float speed = 0;

  float nextMotorSpeed() {
    const float target = speed > kCarTuning.maxSpeed ? 0.0f : -kCarTuning.motorPower;
    if (grounded) motorSpeed += (target - motorSpeed) * std::min(kDt * 1.4f, 1.0f);
    return motorSpeed;
  }
};

// ====================================================================== through the adapter

struct AdapterWorld {
  std::unique_ptr<eng::World> world;
  eng::Rigidbody2D* car = nullptr;
  eng::Rigidbody2D* wheels[2] = {};
  eng::WheelJoint2D* joints[2] = {};
  Driver driver;
  std::vector<eng::RaycastHit2D> hits;  // the ground probe's, kept as the car's controller keeps them

  static eng::GameObject& object(eng::World& w, const char* name, int layer, vec2 at, eng::GameObject* parent = nullptr) {
    eng::GameObject& o = w.createObject(name, parent);
    o.setLayer(layer);
    o.transform.setLocalPosition({at.x, at.y, 0});
    return o;
  }

  AdapterWorld() {
    const Course& c = course();
    world = std::make_unique<eng::World>();
    eng::World& w = *world;
    w.log().setQuiet(true);
    w.physics().setLayerCollision(kHitProp, kCar, false);
    w.physics().setLayerCollision(kHitProp, kIgnoreRaycast, false);
    for (int i = 0; i < c.tiles; ++i) {
      eng::GameObject& t = object(w, "Road", kGround, {c.firstTileX + c.tileWidth * static_cast<float>(i), -0.5f});
      t.transform.setLocalScale({c.tileScale, 1, 1});
      t.AddComponent<eng::BoxCollider2D>(vec2{c.tileWidth, 2}, vec2{0, -0.5f}).setFriction(1);
    }
    for (vec2 at : c.coins) object(w, "Coin", kIgnoreRaycast, at).AddComponent<eng::BoxCollider2D>(vec2{0.8f, 0.8f}).setIsTrigger(true);
    for (vec2 at : c.crates) {
      eng::GameObject& crate = object(w, "Crate", kIgnoreRaycast, at);
      auto& rb = crate.AddComponent<eng::Rigidbody2D>();
      rb.setMass(5);
      rb.setConstraints(eng::RigidbodyConstraints2D::FreezeAll);
      crate.AddComponent<eng::BoxCollider2D>(vec2{1.2f, 1.2f}).setIsTrigger(true);
      object(w, "Solid", kHitProp, {0, 0}, &crate).AddComponent<eng::BoxCollider2D>(vec2{1.2f, 1.2f}).setFriction(0.6f);
    }

    const CarTuning& s = kCarTuning;
    eng::GameObject& body = object(w, "Car", kCar, c.car);
    car = &body.AddComponent<eng::Rigidbody2D>();
    car->setMass(s.bodyMass);
    body.AddComponent<eng::BoxCollider2D>(s.bodySize).setFriction(0.4f);
    for (const CarTuning::Box& b : s.triggers)
      object(w, "Trigger", kCar, b.at, &body).AddComponent<eng::BoxCollider2D>(b.size).setIsTrigger(true);
    for (int i = 0; i < 2; ++i) {
      const float x = i == 0 ? -s.axleX : s.axleX;
      eng::GameObject& wheel = object(w, "Wheel", kIgnoreRaycast, c.car + vec2{x, s.axleY});
      wheels[i] = &wheel.AddComponent<eng::Rigidbody2D>();
      wheels[i]->setMass(s.wheelMass);
      wheel.AddComponent<eng::CircleCollider2D>(s.wheelRadius).setFriction(1);
      auto& j = body.AddComponent<eng::WheelJoint2D>();
      j.connectedBody = eng::Ref<eng::Rigidbody2D>(wheels[i]);
      j.anchor = {x, s.axleY};
      j.autoConfigureConnectedAnchor = true;
      j.setSuspension({0.7f, 4, 90});
      j.setUseMotor(true);
      j.setMotor({0, s.motorTorque});
      joints[i] = &j;
    }
    car->setCenterOfMass(s.centreOfMass);
    hits.reserve(8);
    w.physics().step(kDt);  // bodies and fixtures made before timing
  }

  bool own(const eng::RaycastHit2D& h) const {
    const eng::Rigidbody2D* b = h.rigidbody.get();
    return b == car || b == wheels[0] || b == wheels[1];
  }

  void step() {
    const float m = driver.nextMotorSpeed();
    for (eng::WheelJoint2D* j : joints) j->setMotor({m, kCarTuning.motorTorque});
    car->AddTorque(kCarTuning.rotateForce);
    world->physics().step(kDt);
    const vec2 at = car->position();
    vec2 ground{0.0f};
    eng::Physics2D::RaycastAll(*world, at, {0, -1}, hits, 1000);
    for (const eng::RaycastHit2D& h : hits) {
      if (own(h)) continue;
      ground = h.point;
      break;
    }
    driver.grounded = std::abs(ground.y - at.y) < kCarTuning.groundDistance;
    driver.speed = glm::length(car->velocity());
  }

  float x() const { return car->position().x; }
  float lean() const { return car->rotation(); }
  int64_t fixturesMade() const { return world->physics().fixturesMade(); }
  int contacts() const { return world->physics().contactCount(); }
};

// ====================================================================== raw Box2D

enum class Layout { Weak, Good, GoodAwake };

template <Layout kLayout>
struct RawWorld {
  // The adapter's layer matrix as Box2D filter bits (the layers used here fit in 16).
  static b2Filter filter(int layer) {
    b2Filter f;
    f.categoryBits = static_cast<uint16_t>(1u << layer);
    f.maskBits = 0xFFFF;
    if (layer == kHitProp) f.maskBits &= ~static_cast<uint16_t>((1u << kCar) | (1u << kIgnoreRaycast));
    if (layer == kCar || layer == kIgnoreRaycast) f.maskBits &= ~static_cast<uint16_t>(1u << kHitProp);
    return f;
  }

  // Trigger enter and leave, as a game would take them.
  struct Sensors final : b2ContactListener {
    int64_t began = 0, ended = 0;
    void BeginContact(b2Contact* c) override {
      if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++began;
    }
    void EndContact(b2Contact* c) override {
      if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++ended;
    }
  };

  std::unique_ptr<b2World> world;
  Sensors sensors;
  b2Body* car = nullptr;
  b2Body* wheels[2] = {};
  b2WheelJoint* joints[2] = {};
  struct Frozen {
    b2Body* body;
    b2Vec2 at;
  };
  std::vector<Frozen> frozen;
  Driver driver;

  b2Body* body(b2BodyType type, vec2 at) {
    b2BodyDef d;
    d.type = type;
    d.position.Set(at.x, at.y);
    if (type == b2_dynamicBody) d.angularDamping = 0.05f;
    return world->CreateBody(&d);
  }

  static void box(b2Body* b, vec2 halfSize, vec2 centre, int layer, float friction, bool sensor, float density = 1) {
    b2PolygonShape p;
    p.SetAsBox(halfSize.x, halfSize.y, b2Vec2(centre.x, centre.y), 0);
    b2FixtureDef fd;
    fd.shape = &p;
    fd.friction = friction;
    fd.isSensor = sensor;
    fd.density = sensor ? 0.0f : density;
    fd.filter = filter(layer);
    b->CreateFixture(&fd);
  }

  // Mass as the adapter gives it: the shapes' centre and inertia scaled to `mass`, the centre
  // moved to `centre` when given.
  static void setMass(b2Body* b, float mass, const b2Vec2* centre = nullptr) {
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    b2MassData out;
    out.mass = mass;
    out.center = centre ? *centre : md.center;
    const float centroidInertia = (md.I - md.mass * b2Dot(md.center, md.center)) * (mass / md.mass);
    out.I = centroidInertia + mass * b2Dot(out.center, out.center);
    b->SetMassData(&out);
  }

  RawWorld() {
    const Course& c = course();
    world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetContactListener(&sensors);
    b2BodyDef fixedPoint;
    b2Body* ground = world->CreateBody(&fixedPoint);  // the adapter keeps one for joints to the world
    if constexpr (kLayout == Layout::Weak) {
      for (int i = 0; i < c.tiles; ++i) {
        b2Body* t = body(b2_staticBody, {c.firstTileX + c.tileWidth * static_cast<float>(i), -0.5f});
        box(t, {c.tileWidth * 0.5f * c.tileScale, 1}, {0, -0.5f}, kGround, 1, false);
      }
      for (vec2 at : c.coins) box(body(b2_staticBody, at), {0.4f, 0.4f}, {0, 0}, kIgnoreRaycast, 0.4f, true);
    } else {
      // All the scenery on the one static body at the origin, in world coordinates.
      for (int i = 0; i < c.tiles; ++i)
        box(ground, {c.tileWidth * 0.5f * c.tileScale, 1}, {c.firstTileX + c.tileWidth * static_cast<float>(i), -1.0f},
            kGround, 1, false);
      for (vec2 at : c.coins) box(ground, {0.4f, 0.4f}, at, kIgnoreRaycast, 0.4f, true);
    }
    for (vec2 at : c.crates) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(at.x, at.y);
      d.angularDamping = 0.05f;
      d.fixedRotation = true;
      d.awake = kLayout != Layout::Good;
      b2Body* b = world->CreateBody(&d);
      box(b, {0.6f, 0.6f}, {0, 0}, kIgnoreRaycast, 0.4f, true);
      box(b, {0.6f, 0.6f}, {0, 0}, kHitProp, 0.6f, false);
      setMass(b, 5);
      frozen.push_back({b, b->GetPosition()});
    }

    const CarTuning& s = kCarTuning;
    car = body(b2_dynamicBody, c.car);
    box(car, s.bodySize * 0.5f, {0, 0}, kCar, 0.4f, false);
    for (const CarTuning::Box& b : s.triggers) box(car, b.size * 0.5f, b.at, kCar, 0.4f, true);
    for (int i = 0; i < 2; ++i) {
      const float x = i == 0 ? -s.axleX : s.axleX;
      wheels[i] = body(b2_dynamicBody, c.car + vec2{x, s.axleY});
      b2CircleShape circle;
      circle.m_radius = s.wheelRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.friction = 1;
      fd.density = 1;
      fd.filter = filter(kIgnoreRaycast);
      wheels[i]->CreateFixture(&fd);
      setMass(wheels[i], s.wheelMass);
    }
    const b2Vec2 centre(s.centreOfMass.x, s.centreOfMass.y);
    setMass(car, s.bodyMass, &centre);
    for (int i = 0; i < 2; ++i) {
      b2WheelJointDef d;
      d.Initialize(car, wheels[i], wheels[i]->GetPosition(), b2Vec2(0, 1));
      b2LinearStiffness(d.stiffness, d.damping, 4, 0.7f, car, wheels[i]);
      d.enableMotor = true;
      d.maxMotorTorque = s.motorTorque;
      joints[i] = static_cast<b2WheelJoint*>(world->CreateJoint(&d));
    }
    step();  // as the adapter's first step
  }

  // The nearest hit that is not the car's, ignoring sensors, the IgnoreRaycast layer and
  // shapes the ray starts inside.
  struct Probe final : b2RayCastCallback {
    const RawWorld* self;
    b2Vec2 origin;
    b2Vec2 point{0, 0};
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
      const b2Body* b = f->GetBody();
      if (f->IsSensor() || (f->GetFilterData().categoryBits & (1u << kIgnoreRaycast)) || f->TestPoint(origin)) return -1;
      if (b == self->car || b == self->wheels[0] || b == self->wheels[1]) return -1;
      point = p;
      return fraction;
    }
  };

  void step() {
    const float m = driver.nextMotorSpeed() * kDegToRad;
    for (b2WheelJoint* j : joints) j->SetMotorSpeed(m);
    car->ApplyTorque(kCarTuning.rotateForce, true);
    if constexpr (kLayout == Layout::Weak) {
      for (const Frozen& f : frozen) f.body->SetLinearVelocity(b2Vec2(0, 0));
    }
    world->Step(kDt, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
    for (const Frozen& f : frozen) {
      if constexpr (kLayout != Layout::Weak) {
        if (!f.body->IsAwake()) continue;
        f.body->SetTransform(f.at, f.body->GetAngle());
        f.body->SetLinearVelocity(b2Vec2(0, 0));
        f.body->SetAwake(false);
      } else if (f.body->GetPosition() != f.at || f.body->GetLinearVelocity() != b2Vec2(0, 0)) {
        f.body->SetTransform(f.at, f.body->GetAngle());
        f.body->SetLinearVelocity(b2Vec2(0, 0));
      }
    }
    Probe probe;
    probe.self = this;
    probe.origin = car->GetPosition();
    world->RayCast(&probe, probe.origin, probe.origin + b2Vec2(0, -1000));
    driver.grounded = std::abs(probe.point.y - probe.origin.y) < kCarTuning.groundDistance;
    driver.speed = car->GetLinearVelocity().Length();
  }

  float x() const { return car->GetPosition().x; }
  float lean() const { return car->GetAngle() / kDegToRad; }
  int64_t fixturesMade() const { return 0; }
  int contacts() const { return world->GetContactCount(); }
};

// ====================================================================== the benchmarks

template <class Side>
void BM_PhysicsStep(benchmark::State& state) {
  auto side = std::make_unique<Side>();
  int steps = 0, cycles = 0;
  double endX = 0, contacts = 0;
  float lean = 0;
  int64_t made = 0, timedSteps = 0, allocations = 0;
  int64_t madeAtStart = side->fixturesMade();
  int64_t allocationsAtStart = gAllocations;
  for (auto _ : state) {
    if (steps == kCycleSteps) {
      state.PauseTiming();
      allocations += gAllocations - allocationsAtStart;
      endX += side->x();
      contacts += side->contacts();
      ++cycles;
      made += side->fixturesMade() - madeAtStart;
      side = std::make_unique<Side>();
      madeAtStart = side->fixturesMade();
      allocationsAtStart = gAllocations;
      steps = 0;
      state.ResumeTiming();
    }
    side->step();
    ++steps;
    ++timedSteps;
    lean = std::max(lean, std::abs(side->lean()));
  }
  made += side->fixturesMade() - madeAtStart;
  allocations += gAllocations - allocationsAtStart;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(timedSteps, 1));
  state.counters["car_x"] = cycles ? endX / cycles : side->x();
  state.counters["contacts"] = cycles ? contacts / cycles : side->contacts();
  state.counters["lean"] = lean;
  state.counters["fixtures_per_step"] = static_cast<double>(made) / static_cast<double>(std::max<int64_t>(timedSteps, 1));
}
BENCHMARK_TEMPLATE(BM_PhysicsStep, AdapterWorld)->Name("BM_PhysicsStep/adapter")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PhysicsStep, RawWorld<Layout::Weak>)->Name("BM_PhysicsStep/raw")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PhysicsStep, RawWorld<Layout::Good>)->Name("BM_PhysicsStep/raw_good")->Unit(benchmark::kMicrosecond);

// The adapter and one raw layout in turn, a block of steps each, so that a machine whose load
// changes from one moment to the next slows both alike: counters adapter_us and raw_us per
// step, and ratio (adapter / raw). BM_PhysicsStepRatio/good is the figure that matters; /weak
// takes the weak layout. Each side is built again after its cycle, outside the blocks timed.
template <class Raw>
void BM_PhysicsStepRatio(benchmark::State& state) {
  constexpr int kBlock = 25;
  auto adapter = std::make_unique<AdapterWorld>();
  auto raw = std::make_unique<Raw>();
  int adapterSteps = 0, rawSteps = 0;
  double adapterSeconds = 0, rawSeconds = 0;
  int64_t blocks = 0;
  auto block = [](auto& side, int& steps, double& seconds) {
    using Side = typename std::remove_reference_t<decltype(side)>::element_type;
    if (steps + kBlock > kCycleSteps) {
      side = std::make_unique<Side>();
      steps = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBlock; ++i) side->step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    steps += kBlock;
  };
  for (auto _ : state) {
    if (blocks++ % 2 == 0) {  // which side goes first alternates
      block(adapter, adapterSteps, adapterSeconds);
      block(raw, rawSteps, rawSeconds);
    } else {
      block(raw, rawSteps, rawSeconds);
      block(adapter, adapterSteps, adapterSeconds);
    }
  }
  const double steps = static_cast<double>(blocks) * kBlock;
  state.counters["adapter_us"] = adapterSeconds / steps * 1e6;
  state.counters["raw_us"] = rawSeconds / steps * 1e6;
  state.counters["ratio"] = rawSeconds > 0 ? adapterSeconds / rawSeconds : 0;
}
BENCHMARK_TEMPLATE(BM_PhysicsStepRatio, RawWorld<Layout::Good>)->Name("BM_PhysicsStepRatio/good")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PhysicsStepRatio, RawWorld<Layout::Weak>)->Name("BM_PhysicsStepRatio/weak")->Unit(benchmark::kMicrosecond);

// What a sync costs when nothing moved but the bodies' own steps: what every step and every
// query pays for the colliders that stay where they are (a comparison each). Counter:
// colliders, all of them in the world.
void BM_SyncSteadyWorld(benchmark::State& state) {
  AdapterWorld a;
  for (int i = 0; i < 50; ++i) a.step();
  for (auto _ : state) a.world->physics().sync();
  state.counters["colliders"] = static_cast<double>(a.world->physics().fixtureCount());
}
BENCHMARK(BM_SyncSteadyWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
