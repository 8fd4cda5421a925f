// Cost of one physics step of a driving scene: a car on two wheel joints (motors on) on a
// bumpy road of 100 static boxes, with 30 dynamic props (crates and balls, some of them
// triggers) along the way; and of the car's downward ground probe. The scene is built again
// every 1000 steps (20 s of game time), outside the timing, so the car stays on the road.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/world/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using namespace eng;

struct Scene {
  std::unique_ptr<World> world;
  Rigidbody2D* car = nullptr;
};

GameObject& box(World& w, vec2 pos, vec2 size, float angle) {
  GameObject& o = w.createObject("Box");
  o.transform.localPosition = vec3(pos, 0);
  o.transform.setLocalEulerAngles({0, 0, angle});
  o.AddComponent<BoxCollider2D>(size);
  return o;
}

Scene makeScene() {
  Scene s;
  s.world = std::make_unique<World>();
  World& w = *s.world;
  w.log().setQuiet(true);
  for (int i = 0; i < 100; ++i)  // 4 m pieces, gently up and down
    box(w, {4.0f * static_cast<float>(i), -0.5f + 0.15f * std::sin(0.7f * static_cast<float>(i))}, {4.1f, 1}, 0);
  GameObject& car = box(w, {0, 1.4f}, {3, 1}, 0);
  s.car = &car.AddComponent<Rigidbody2D>();
  s.car->setMass(20);
  s.car->setCenterOfMass({0, -0.3f});
  for (float x : {-1.0f, 1.0f}) {
    GameObject& wheel = w.createObject("Wheel");
    wheel.layer = PhysicsSettings::kIgnoreRaycastLayer;
    wheel.transform.localPosition = {x, 0.6f, 0};
    wheel.AddComponent<CircleCollider2D>(0.5f).friction = 1;
    auto& rb = wheel.AddComponent<Rigidbody2D>();
    rb.setMass(2);
    auto& j = car.AddComponent<WheelJoint2D>();
    j.connectedBody = Ref<Rigidbody2D>(&rb);
    j.anchor = {x, -0.8f};
    j.setSuspension({0.7f, 4, 90});
    j.setUseMotor(true);
    j.setMotor({-720, 400});
  }
  for (int i = 0; i < 30; ++i) {
    const float x = 12.0f + 8.0f * static_cast<float>(i);
    GameObject& prop = i % 2 ? box(w, {x, 1.0f}, {0.8f, 0.8f}, 0) : w.createObject("Ball");
    if (i % 2 == 0) {
      prop.transform.localPosition = {x, 1.0f, 0};
      prop.AddComponent<CircleCollider2D>(0.4f);
    }
    prop.findComponent<Collider2D>()->isTrigger = i % 3 == 0;
    auto& rb = prop.AddComponent<Rigidbody2D>();
    rb.setMass(1);
    if (i % 3 == 0) rb.setConstraints(RigidbodyConstraints2D::FreezeAll);
  }
  w.physics().step(Time::kFixedDeltaTime);  // bodies and fixtures made before timing
  return s;
}

void BM_PhysicsStep(benchmark::State& state) {
  Scene s = makeScene();
  int steps = 0;
  for (auto _ : state) {
    if (++steps == 1000) {
      state.PauseTiming();
      s = makeScene();
      steps = 0;
      state.ResumeTiming();
    }
    s.world->physics().step(Time::kFixedDeltaTime);
  }
  state.counters["bodies"] = s.world->physics().bodyCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The car's ground probe: a ray from its origin straight down, once a frame.
void BM_GroundProbe(benchmark::State& state) {
  Scene s = makeScene();
  for (int i = 0; i < 100; ++i) s.world->physics().step(Time::kFixedDeltaTime);
  float d = 0;
  for (auto _ : state) {
    const vec2 at = s.car->position();
    const RaycastHit2D hit = Physics2D::Raycast(*s.world, at, {0, -1}, 1000);
    d += std::abs(hit.point.y - at.y);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_GroundProbe)->Unit(benchmark::kNanosecond);

}  // namespace
