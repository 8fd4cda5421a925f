// The helicopter's fire mission at its busiest beside a frame of the driving run, in one
// program. The intro and the take-off play outside the timing; then:
//
// - the flight: the child holds the right button for four seconds, then the left one for four,
//   over and over (the helicopter moving and tilting, its rotor's states switching, the camera
//   zooming out and following, the scenery), through the pointer path, short of the target;
// - the spray: the helicopter flown to the burning house (outside the timing), the spray
//   button tapped, and the frames from the jet's start to the last fire going out timed (the
//   water's particles hitting the fires); the scene then plays again from its start, outside
//   the timing.
//
// The driving-run frame is the one of firetruck_bench.cpp: the car at cruising speed.
//
// Counters:
//   heli_x   the flying helicopter's x at the end (short of the target at 45)
//   flying   1 if the flight was still on at the end (the target was never met)
//   stretches  how many sprays were timed
//   reached  the share of them in which the helicopter met the house and the spray came (1)
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/mission_peer.h"
#include "engine/render/screen_point.h"
#include "engine/world/world.h"
#include "game/core/GameManager.h"

namespace {

constexpr int kLegFrames = 240;    // four seconds on one button
constexpr int kSprayFrames = 660;  // the task's jet from 4 s to 15 s

// The fire mission's scene, played on its own to the moment the child can fly.
void openFlight(eng::World& w) {
  // As mission selection starts it: what the last play set cleared, the fire mission chosen.
  rt::GameManager::Instance().ForNewMission();
  rt::GameManager::Instance().home = true;
  w.loadSceneNow("Helicopter");
  w.runFrames(2);
  for (int i = 0; i < 60 * 60 && !w.findAny("Helicopter/Helli")->activeInHierarchy(); ++i) w.runFrames(1);
  w.runFrames(30);  // the direction buttons come in
}

eng::vec2 buttonPoint(eng::World& w, const char* path) { return eng::screenPointOf(w, *w.findAny(path)); }

void BM_HeliFlightFrame(benchmark::State& state) {
  std::unique_ptr<eng::World> w = rt::bench::makeQuietGameWorld();
  openFlight(*w);
  const eng::vec2 right = buttonPoint(*w, "Canvas/Controls/Right");
  const eng::vec2 left = buttonPoint(*w, "Canvas/Controls/Left");
  int frame = 0;
  bool toRight = true;
  w->input().queuePointer(eng::PointerAction::Down, right);
  for (auto _ : state) {
    if (frame == kLegFrames) {  // let go, and the next frame press the other button
      w->input().queuePointer(eng::PointerAction::Up, toRight ? right : left);
    } else if (frame == kLegFrames + 1) {
      toRight = !toRight;
      w->input().queuePointer(eng::PointerAction::Down, toRight ? right : left);
      frame = 1;
    }
    w->runFrames(1);
    ++frame;
  }
  eng::GameObject& heli = *w->findAny("Helicopter/Helli");
  state.counters["heli_x"] = heli.transform.position().x;
  state.counters["flying"] = heli.activeInHierarchy() ? 1 : 0;
}
BENCHMARK(BM_HeliFlightFrame)->Unit(benchmark::kMicrosecond);

// Flies to the burning house and taps the spray button; returns at the jet's start, or false
// when the task's button never came.
bool startSpray(eng::World& w) {
  openFlight(w);
  const eng::vec2 right = buttonPoint(w, "Canvas/Controls/Right");
  w.input().queuePointer(eng::PointerAction::Down, right);
  for (int i = 0; i < 60 * 30 && w.findAny("Helicopter/Helli")->activeInHierarchy(); ++i) w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Up, right);
  eng::GameObject& spray = *w.findAny("Canvas/Tasks/Spray");
  for (int i = 0; i < 60 * 10 && !spray.activeInHierarchy(); ++i) w.runFrames(1);
  if (!spray.activeInHierarchy()) return false;
  w.runFrames(30);
  const eng::vec2 at = eng::screenPointOf(w, spray);
  w.input().queuePointer(eng::PointerAction::Down, at);
  w.runFrames(1);
  w.input().queuePointer(eng::PointerAction::Up, at);
  w.runSeconds(4);
  return true;
}

void BM_HeliSprayFrame(benchmark::State& state) {
  std::unique_ptr<eng::World> w = rt::bench::makeQuietGameWorld();
  long reached = startSpray(*w);
  int frame = 0;
  long stretches = 1;
  for (auto _ : state) {
    if (frame == kSprayFrames) {
      state.PauseTiming();
      reached += startSpray(*w);
      frame = 0;
      ++stretches;
      state.ResumeTiming();
    }
    w->runFrames(1);
    ++frame;
  }
  state.counters["stretches"] = static_cast<double>(stretches);
  state.counters["reached"] = static_cast<double>(reached) / static_cast<double>(stretches);
}
BENCHMARK(BM_HeliSprayFrame)->Unit(benchmark::kMicrosecond);

void BM_GamePlayDrivingFrame(benchmark::State& state) { rt::bench::drivingFrames(state); }
BENCHMARK(BM_GamePlayDrivingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
