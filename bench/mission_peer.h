#pragma once
// What the mission benches share: a quiet game world, seeded, and the driving run's frame at
// speed, the peer each mission's busiest frame is measured beside (both in one program, so
// the ratio is taken under the same machine load).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/screen_point.h"
#include "engine/world/world.h"
#include "game/game.h"

namespace rt::bench {

inline std::unique_ptr<eng::World> makeQuietGameWorld() {
  rt::resetApplicationState();
  eng::WorldConfig cfg;
  cfg.seed = 1;
  std::unique_ptr<eng::World> w = rt::makeGameWorld(std::move(cfg));
  w->log().setQuiet(true);
  return w;
}

// The driving run from its start with the gas held, three seconds in (up to speed).
inline void startDriving(eng::World& w) {
  w.loadSceneNow("GamePlay");
  w.runFrames(2);
  w.input().queuePointer(eng::PointerAction::Down, eng::screenPointOf(w, *w.find("Canvas/ButtonPanel/Gas")));
  w.runSeconds(3);
}

// One driving-run frame per iteration; the run starts again before the car reaches the finish.
inline void drivingFrames(benchmark::State& state) {
  std::unique_ptr<eng::World> w = makeQuietGameWorld();
  startDriving(*w);
  for (auto _ : state) {
    w->runFrames(1);
    if (w->find("Car")->transform.position().x > 380) {
      state.PauseTiming();
      startDriving(*w);
      state.ResumeTiming();
    }
  }
}

}  // namespace rt::bench
