// The fire-truck scene's busiest frame beside a frame of the driving run, in one program:
// the jet pouring onto a burning floor (its drops tested against the flames, each hit
// putting a flame out and leaving a puff of steam), the flames' flicker, the truck's dust
// and exhaust and the scene's scripts; nothing is drawn. The truck is driven to the house
// and the cannon aimed through the pointer path, as a child does. So that every measured
// frame is such a frame, the flames that went out are lit again outside the timing and the
// jet's count is kept below a report, so the floor never finishes.
//
// The driving-run frame is the one of gameplay_bench.cpp: the car at cruising speed.
//
// Counters:
//   drops   the jet's drops in the air, mean over the measured frames
//   hits    flames put out per measured frame
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/busy_scenes.h"
#include "bench/mission_peer.h"
#include "engine/world/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen_point.h"
#include "game/core/GameManager.h"
#include "game/driving/CarController.h"
#include "game/game.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "game/missions/firetruck/OnCollisionFire.h"

namespace {

void BM_FireTruckJetOnAFloor(benchmark::State& state) {
  std::unique_ptr<eng::World> w = rt::bench::makeQuietGameWorld();
  rt::bench::startSpraying(*w);
  rt::FiretruckStart& m = rt::bench::fireMission(*w);
  const eng::ParticleSystem& jet = *m.parti->water;
  rt::OnCollisionFire& hits = *jet.gameObject().GetComponent<rt::OnCollisionFire>();
  eng::GameObject& floor = *m.FireChoosed[0];
  for (int i = 0; i < 30; ++i) {  // the jet reaches the building
    w->runFrames(1);
    rt::bench::relight(floor, hits);
  }
  double drops = 0, out = 0;
  long frames = 0;
  for (auto _ : state) {
    w->runFrames(1);
    ++frames;
    drops += jet.particleCount();
    if (hits.counter > 0) {
      state.PauseTiming();
      out += rt::bench::relight(floor, hits);
      state.ResumeTiming();
    }
  }
  if (m.done()) state.SkipWithError("the floor finished during the measurement");
  state.counters["drops"] = drops / static_cast<double>(frames);
  state.counters["hits"] = out / static_cast<double>(frames);
}
BENCHMARK(BM_FireTruckJetOnAFloor)->Unit(benchmark::kMicrosecond);

void BM_GamePlayDrivingFrame(benchmark::State& state) { rt::bench::drivingFrames(state); }
BENCHMARK(BM_GamePlayDrivingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
