// Cost of one physics step while a piece is dragged over the car wash's seventeen spots:
// the piece is a kinematic trigger box moved by its transform every step, the spots are
// static boxes without rigid bodies, laid out as in the scene (metres). Two sides in one
// program: with full kinematic contacts (the sweep that finds the piece's pairs with the
// spots) and without (as Box2D alone: no pairs). Counter: enters (trigger enters the piece
// heard per pass over the spots, so both sides are seen doing what they should).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/world/world.h"

namespace {

class Enters : public eng::Script {
  RT_SCRIPT(Enters)
 public:
  int count = 0;
  void OnTriggerEnter2D(eng::Collider2D&) override { ++count; }
  static void Describe(eng::ScriptTypeBuilder<Enters>&) {}
};

struct WashWorld {
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  eng::GameObject* piece = nullptr;
  Enters* enters = nullptr;
  int step = 0;
  explicit WashWorld(bool full) {
    const float rows[3][2] = {{-1.1f, 7}, {0.2f, 7}, {1.6f, 3}};
    for (const auto& row : rows)
      for (int i = 0; i < static_cast<int>(row[1]); ++i) {
        eng::GameObject& spot = world->createObject("Spot");
        spot.transform.setLocalPosition({-4.4f + 1.4f * i, row[0], 0});
        spot.AddComponent<eng::BoxCollider2D>(eng::vec2(1.5f, 1.5f));
      }
    piece = &world->createObject("Soap");
    auto& rb = piece->AddComponent<eng::Rigidbody2D>();
    rb.setBodyType(eng::RigidbodyType2D::Kinematic);
    rb.setUseFullKinematicContacts(full);
    piece->AddComponent<eng::BoxCollider2D>(eng::vec2(2.6f, 0.9f)).setIsTrigger(true);
    enters = &piece->AddComponent<Enters>();
    world->runFrames(1);
  }
  // The piece sweeps back and forth along the middle row, 4 m a second.
  void stepOnce() {
    const float t = static_cast<float>(step++) * 0.02f;
    piece->transform.setLocalPosition({5.0f * std::sin(t * 0.8f), 0.2f, 0});
    world->physics().step(0.02f);
  }
};

void BM_DragStep(benchmark::State& state) {
  WashWorld w(state.range(0) != 0);
  for (int i = 0; i < 50; ++i) w.stepOnce();
  const int before = w.enters->count;
  int steps = 0;
  for (auto _ : state) {
    w.stepOnce();
    ++steps;
  }
  // One pass over the row is pi / 0.8 s = about 196 steps.
  state.counters["enters_per_pass"] = (w.enters->count - before) * 196.0 / std::max(steps, 1);
}
BENCHMARK(BM_DragStep)->Arg(1)->Name("BM_DragStep/full_kinematic_contacts")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->Arg(0)->Name("BM_DragStep/box2d_alone")->Unit(benchmark::kMicrosecond);

}  // namespace
