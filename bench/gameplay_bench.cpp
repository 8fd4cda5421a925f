// Cost of one headless frame of the driving run while the car drives at speed: the physics
// steps of the car and the road, the particle systems (wheel dust, exhaust, clouds, drum
// bursts), every script, tweens and the animator; nothing is drawn. The gas pedal is held
// through the pointer path; when the car nears the flag the scene is loaded afresh, outside
// the timing, so every measured frame is a frame of driving.
//
// Counters:
//   x         the car's mean x over the measured frames (metres)
//   speed     its mean speed (metres per second)
//   reloads   scene loads done outside the timing
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/world/world.h"
#include "engine/render/screen_point.h"
#include "game/driving/CarController.h"
#include "game/game.h"

namespace {

constexpr int kGamePlay = 17;

// Loads the run and holds the gas until the car is going at its cruising speed.
void startDriving(eng::World& w) {
  w.loadSceneNow(kGamePlay);
  w.runFrames(2);
  const eng::GameObject* gas = w.find("Canvas/ButtonPanel/Gas");
  w.input().queuePointer(eng::PointerAction::Down, eng::screenPointOf(w, *gas));
  w.runSeconds(3);
}

void BM_GamePlayFrameAtSpeed(benchmark::State& state) {
  rt::resetApplicationState();
  eng::WorldConfig cfg;
  cfg.seed = 1;
  std::unique_ptr<eng::World> w = rt::makeGameWorld(std::move(cfg));
  w->log().setQuiet(true);
  startDriving(*w);
  double xs = 0, speeds = 0;
  long frames = 0, reloads = 0;
  for (auto _ : state) {
    w->runFrames(1);
    const eng::GameObject* car = w->find("Car");
    const float x = car->transform.position().x;
    xs += x;
    speeds += car->GetComponent<rt::CarController>()->speed;
    ++frames;
    if (x > 380) {
      state.PauseTiming();
      startDriving(*w);
      ++reloads;
      state.ResumeTiming();
    }
  }
  state.counters["x"] = xs / static_cast<double>(frames);
  state.counters["speed"] = speeds / static_cast<double>(frames);
  state.counters["reloads"] = static_cast<double>(reloads);
}
BENCHMARK(BM_GamePlayFrameAtSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace
