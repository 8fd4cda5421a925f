// The pony rescue at its busiest beside a frame of the driving run, in one program: the
// frames of the pull, with the pull button held, the rope's points simulated between the
// rescuer's hand and the loop, the loop and the pony in it drawn towards the boat, the water
// swaying, the pony's calls rising, the camera following the boat and the scene's scripts;
// nothing is drawn. The boat is steered to the rescue spot, the pony tapped and the pull
// button pressed through the pointer path, as a child does, outside the timing; after the
// busy stretch (PULL_FRAMES frames, well inside the pull) the scene is played again from its
// start, also outside the timing, so every measured frame is such a frame.
//
// The driving-run frame is the one of firetruck_bench.cpp: the car at cruising speed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/mission_peer.h"
#include "engine/render/screen_point.h"
#include "engine/world/world.h"
#include "game/missions/boat/box.h"

namespace {

constexpr int kPullFrames = 240;  // 4 s of the 8 s pull

eng::vec2 at(eng::World& w, const char* path) { return eng::screenPointOf(w, *w.find(path)); }

void tap(eng::World& w, eng::vec2 p) {
  w.input().queuePointer(eng::PointerAction::Down, p);
  w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Up, p);
  w.runFrames(1);
}

// From the start of the rescue to the first frame of the pull.
void startPull(eng::World& w) {
  w.loadSceneNow("PonyRescue");
  w.runFrames(2);
  const eng::vec2 right = at(w, "Canvas/Controls/RightButton");
  w.input().queuePointer(eng::PointerAction::Down, right);
  w.runSeconds(2.5);
  w.input().queuePointer(eng::PointerAction::Up, right);
  w.runFrames(1);
  tap(w, eng::screenPointOfWorld(w, w.find("Pony")->transform.position()));
  while (!w.find("Canvas/Controls/PullButton")) w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Down, at(w, "Canvas/Controls/PullButton"));
  w.runFrames(1);
}

void BM_PonyRescuePull(benchmark::State& state) {
  std::unique_ptr<eng::World> w = rt::bench::makeQuietGameWorld();
  startPull(*w);
  int frame = 0;
  double pulling = 0;
  long stretches = 0;
  for (auto _ : state) {
    w->runFrames(1);
    if (++frame == kPullFrames) {
      state.PauseTiming();
      const rt::box* spot = w->find("RescueSpot")->findComponent<rt::box>();
      pulling += spot->pull && !spot->ponyInBoat();
      ++stretches;
      w->input().queuePointer(eng::PointerAction::Up, {0, 0});
      w->runFrames(1);
      startPull(*w);
      frame = 0;
      state.ResumeTiming();
    }
  }
  // The share of busy stretches that were still pulling at their end (1: every measured
  // frame was a frame of the pull).
  if (stretches > 0) state.counters["pulling"] = pulling / static_cast<double>(stretches);
}
BENCHMARK(BM_PonyRescuePull)->Unit(benchmark::kMicrosecond);

void BM_GamePlayDrivingFrame(benchmark::State& state) { rt::bench::drivingFrames(state); }
BENCHMARK(BM_GamePlayDrivingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
