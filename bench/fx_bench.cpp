// Cost of one frame of the effects step: particle systems with their collision queries, and
// animators with tracks and events. Each benchmark iteration is one frame (time per
// iteration = ns per frame), measured after a warm-up that fills the systems to their
// steady state.
//
// Counters:
//   particles  live particles at the end of the run (all systems)
//   hits       particle hits reported per frame
//   events     animation events called per frame
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "engine/fx/animator.h"
#include "engine/fx/fx_system.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the hits it is told of.
class HitCounter : public eng::Script {
  RT_SCRIPT(HitCounter)
 public:
  long hits = 0;
  void OnParticleCollision(eng::GameObject&) override { ++hits; }
  static void Describe(eng::ScriptTypeBuilder<HitCounter>&) {}
};

// Receives the animation events.
class Stepper : public eng::Script {
  RT_SCRIPT(Stepper)
 public:
  long steps = 0;
  void step() { ++steps; }
  static void Describe(eng::ScriptTypeBuilder<Stepper>& t) { t.method("step", &Stepper::step); }
};

// `systems` jets of up to `perSystem` particles each, spraying up through a row of flames
// (trigger colliders on layer 8) under a solid ceiling they bounce off.
void BM_ParticlesWithCollision(benchmark::State& state) {
  const int systems = static_cast<int>(state.range(0)), perSystem = static_cast<int>(state.range(1));
  eng::World world(eng::WorldConfig{});
  std::vector<eng::ParticleSystem*> jets;
  std::vector<HitCounter*> counters;
  for (int i = 0; i < systems; ++i) {
    eng::GameObject& o = world.createObject("Jet");
    o.transform.setLocalPosition({static_cast<float>(i) * 2.0f - 10.0f, -4, 0});
    auto& ps = o.AddComponent<eng::ParticleSystem>();
    ps.main.maxParticles = perSystem;
    ps.main.startLifetime = eng::MinMax(1.5f, 2.5f);
    ps.main.startSpeed = eng::MinMax(4, 6);
    ps.main.gravityModifier = 0.3f;
    ps.main.simulationSpace = eng::SimulationSpace::World;
    ps.emission.rateOverTime = static_cast<float>(perSystem);
    ps.shape.angle = 20;
    ps.collision.enabled = true;
    ps.collision.collidesWith = 1u << 8;
    ps.collision.bounce = 0.5f;
    counters.push_back(&o.AddComponent<HitCounter>());
    jets.push_back(&ps);
  }
  for (int i = 0; i < 20; ++i) {
    eng::GameObject& flame = world.createObject("Flame");
    flame.setLayer(8);
    flame.transform.setLocalPosition({static_cast<float>(i) - 10.0f, 0, 0});
    flame.AddComponent<eng::BoxCollider2D>(eng::vec2(0.8f, 0.8f)).setIsTrigger(true);
  }
  eng::GameObject& ceiling = world.createObject("Ceiling");
  ceiling.setLayer(8);
  ceiling.transform.setLocalPosition({0, 3, 0});
  ceiling.AddComponent<eng::BoxCollider2D>(eng::vec2(40, 1));
  for (int i = 0; i < 180; ++i) world.fx().update(kFrame);  // three seconds: steady state

  long before = 0;
  for (HitCounter* c : counters) before += c->hits;
  for (auto _ : state) world.fx().update(kFrame);
  long after = 0, live = 0;
  for (HitCounter* c : counters) after += c->hits;
  for (eng::ParticleSystem* p : jets) live += p->particleCount();
  state.counters["particles"] = static_cast<double>(live);
  state.counters["hits"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticlesWithCollision)->Args({10, 200})->Unit(benchmark::kMicrosecond);

// `n` animators, each on a body with two children, playing a looping clip of position,
// rotation, scale and colour tracks (on the body and its children) with two events, and
// switching between two states on a bool every 30 frames.
void BM_Animators(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto c = std::make_shared<eng::AnimatorController>();
  c->parameters = {{"walk", eng::ParameterType::Bool, 0}};
  for (const char* name : {"idle", "walk"}) {
    eng::AnimatorState s;
    s.name = name;
    s.clip.length = 0.8f;
    auto keys = [](eng::vec4 a, eng::vec4 b) {
      return std::vector<eng::Keyframe>{{0, a, nullptr}, {0.4f, b, nullptr}, {0.8f, a, nullptr}};
    };
    s.clip.tracks = {{"", eng::TrackProperty::LocalPosition, keys({0, 0, 0, 0}, {0, 0.3f, 0, 0})},
                     {"Legs", eng::TrackProperty::LocalRotation, keys({0, 0, -20, 0}, {0, 0, 20, 0})},
                     {"Legs/Foot", eng::TrackProperty::LocalScale, keys({1, 1, 1, 0}, {1.2f, 0.8f, 1, 0})},
                     {"", eng::TrackProperty::Color, keys({1, 1, 1, 1}, {1, 0.8f, 0.8f, 1})}};
    s.clip.events = {{0.2f, "step", {}}, {0.6f, "step", {}}};
    c->states.push_back(std::move(s));
  }
  c->transitions = {{"idle", "walk", {{"walk", eng::ConditionMode::If, 0}}, false, 1},
                    {"walk", "idle", {{"walk", eng::ConditionMode::IfNot, 0}}, false, 1}};

  eng::World world(eng::WorldConfig{});
  std::vector<eng::Animator*> anims;
  std::vector<Stepper*> steppers;
  for (int i = 0; i < n; ++i) {
    eng::GameObject& body = world.createObject("Thief");
    body.AddComponent<eng::SpriteRenderer>();
    eng::GameObject& legs = world.createObject("Legs", &body);
    world.createObject("Foot", &legs);
    steppers.push_back(&body.AddComponent<Stepper>());
    auto& a = body.AddComponent<eng::Animator>();
    a.setController(c);
    anims.push_back(&a);
  }
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (eng::Animator* a : anims) a->SetBool("walk", (frame / 30) % 2 == 1);
    world.fx().update(kFrame);
  }
  long steps = 0;
  for (Stepper* st : steppers) steps += st->steps;
  state.counters["events"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Animators)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
