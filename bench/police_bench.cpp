// The police chase at its busiest beside a frame of the driving run, in one program: the
// frames just after the hand-over to the driven car, with the gas held, the card row sliding
// in, every thief of the road running between its stops, a road thief caught (its figure
// rising and jumping into the car with its star burst), the car's dust and exhaust and the
// scene's scripts; nothing is drawn. The bank's cut scene is played to the hand-over and the
// first thief tapped through the pointer path, as a child does, outside the timing; after
// the busy stretch (CHASE_FRAMES frames) the scene is played again from its start, also
// outside the timing, so every measured frame is such a frame.
//
// The driving-run frame is the one of firetruck_bench.cpp: the car at cruising speed.
//
// Counters:
//   thieves  thieves of the road still running at the end of each busy stretch, mean
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/screen_point.h"
#include "bench/busy_scenes.h"
#include "bench/mission_peer.h"
#include "engine/world/world.h"
#include "game/core/GameManager.h"
#include "game/game.h"
#include "game/missions/police/DinoThiefRun.h"

namespace {

constexpr int kChaseFrames = 150;  // the card row takes 2.4 s to slide in

void BM_PoliceChaseFrame(benchmark::State& state) {
  std::unique_ptr<eng::World> w = rt::bench::makeQuietGameWorld();
  rt::bench::startChase(*w);
  int frame = 0;
  double running = 0;
  long stretches = 0;
  for (auto _ : state) {
    if (frame == 10) {  // a road thief caught: its figure flies into the car during the frames that follow
      state.PauseTiming();
      rt::bench::catchARoadThief(*w);
      state.ResumeTiming();
    }
    w->runFrames(1);
    if (++frame == kChaseFrames) {
      state.PauseTiming();
      for (rt::DinoThiefRun* t : rt::bench::roadThieves(*w)) running += !t->Collided;
      ++stretches;
      rt::bench::startChase(*w);
      frame = 0;
      state.ResumeTiming();
    }
  }
  if (stretches > 0) state.counters["thieves"] = running / static_cast<double>(stretches);
}
BENCHMARK(BM_PoliceChaseFrame)->Unit(benchmark::kMicrosecond);

void BM_GamePlayDrivingFrame(benchmark::State& state) { rt::bench::drivingFrames(state); }
BENCHMARK(BM_GamePlayDrivingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
