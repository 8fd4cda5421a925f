// The river clean-up's picking at its busiest beside a frame of the driving run, in one
// program: the frames of a scoop under way (the boat sailing to the piece, the arm swinging
// the net down and up), with the other pieces bobbing on the water, the fish swimming, the
// camera following the boat and the scene's scripts; nothing is drawn. Each piece is tapped
// through the pointer path, as a child does, outside the timing; after four scoops (so at
// least thirteen pieces still bob) the scene is loaded again, also outside the timing.
//
// Beside them, the sorting during a drag: the first piece of the tray (plastic) held and swept
// to and fro over the metal and the paper baskets, a move of the finger a frame, its trigger
// crossing theirs (which never sorts it), with its ghost gliding to its basket.
//
// The driving-run frame is the one of firetruck_bench.cpp: the car at cruising speed.
//
// Counters:
//   bobbing  pieces still on the water at the end of each stretch, mean
//   placed   1 if the swept piece was sorted (it must not be)
//   held_y   the swept piece's height at the end (1.5: still held up at the baskets)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/mission_peer.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/screen_point.h"
#include "engine/world/world.h"
#include "game/missions/boat/garbagePicker.h"
#include "game/missions/boat/trashDrags.h"

namespace {

constexpr int kScoopFrames = 60;  // the boat's 0.3 s and the arm's 0.7 s
constexpr int kScoops = 4;

void tap(eng::World& w, eng::vec2 at) {
  w.input().queuePointer(eng::PointerAction::Down, at);
  w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Up, at);
}

void startPicking(eng::World& w) {
  w.loadSceneNow("RiverPicking");
  w.runFrames(2);
}

void BM_RiverPickingFrame(benchmark::State& state) {
  std::unique_ptr<eng::World> w = rt::bench::makeQuietGameWorld();
  startPicking(*w);
  int frame = 0, scoops = 0;
  double bobbing = 0;
  long stretches = 0;
  for (auto _ : state) {
    if (frame == 0) {
      state.PauseTiming();
      if (scoops == kScoops) {
        rt::garbagePicker& p = *w->find("RiverPicking")->findComponent<rt::garbagePicker>();
        for (const eng::Ref<eng::GameObject>& piece : p.items)
          bobbing += piece->GetComponent<eng::Collider2D>()->enabled();
        ++stretches;
        startPicking(*w);
        scoops = 0;
      }
      eng::GameObject& piece = *w->find("Trash" + std::to_string(scoops));
      tap(*w, eng::screenPointOf(*w, piece));
      ++scoops;
      state.ResumeTiming();
    }
    w->runFrames(1);
    if (++frame == kScoopFrames) frame = 0;
  }
  if (stretches > 0) state.counters["bobbing"] = bobbing / static_cast<double>(stretches);
}
BENCHMARK(BM_RiverPickingFrame)->Unit(benchmark::kMicrosecond);

void BM_RiverSortingDragFrame(benchmark::State& state) {
  std::unique_ptr<eng::World> w = rt::bench::makeQuietGameWorld();
  w->loadSceneNow("RiverSorting");
  w->runFrames(2);
  eng::GameObject& piece = *w->find("RiverSorting/Piece0");
  w->input().queuePointer(eng::PointerAction::Down, eng::screenPointOf(*w, piece));
  w->runFrames(1);
  // From the tray up to the baskets' height, then across between x -1.5 and 6.5.
  const eng::vec2 from = eng::screenPointOfWorld(*w, {-1.5f, 1.5f, 0});
  const eng::vec2 to = eng::screenPointOfWorld(*w, {6.5f, 1.5f, 0});
  w->input().queuePointer(eng::PointerAction::Move, from);
  w->runFrames(1);
  constexpr int kSteps = 60;  // one second across
  int step = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(step < kSteps ? step : 2 * kSteps - step) / kSteps;
    w->input().queuePointer(eng::PointerAction::Move, from + (to - from) * t);
    w->runFrames(1);
    step = (step + 1) % (2 * kSteps);
  }
  state.counters["placed"] = piece.findComponent<rt::trashDrags>()->placed ? 1 : 0;
  state.counters["held_y"] = piece.transform.position().y;  // up at the baskets, not back in the tray
}
BENCHMARK(BM_RiverSortingDragFrame)->Unit(benchmark::kMicrosecond);

void BM_GamePlayDrivingFrame(benchmark::State& state) { rt::bench::drivingFrames(state); }
BENCHMARK(BM_GamePlayDrivingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
