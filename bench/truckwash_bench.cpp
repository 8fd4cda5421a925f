// The truck wash at its busiest beside a frame of the driving run, in one program: the frames
// of the foaming, with the foam sprayer held and swept to and fro over the truck's side, its
// spray's particles flying and hitting the spots (each hit foams a spot and plays the splash
// there), and the frames of the brushing, with the brush dragged to and fro across the truck,
// its roller's trigger passing the spots (each pass wipes or counts one, the bubbles burst at
// the brush), the scene's scripts and tweens running; nothing is drawn. The wash is reached
// and the tools are taken through the pointer path, as a child does, outside the timing; after
// each busy stretch (kStretchFrames frames, well inside the phase, whose end comes 5 s after its
// first success) the scene is played again from its start, also outside the timing, so every
// measured frame is such a frame.
//
// The driving-run frame is the one of mission_peer.h: the car at cruising speed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/mission_peer.h"
#include "engine/render/screen_point.h"
#include "engine/world/world.h"
#include "engine/fx/particle_system.h"
#include "game/missions/truckwash/FuelDrag.h"
#include "game/missions/truckwash/Washcol.h"
#include "game/missions/truckwash/Washing.h"

namespace {

constexpr int kStretchFrames = 240;  // 4 s of a phase that lasts at least 5 s

eng::vec2 at(eng::World& w, const char* path) { return eng::screenPointOf(w, *w.findAny(path)); }

struct Sweep {
  eng::vec2 from, to;
  int frame = 0;
  // The finger's place this frame: to and fro along the line, once a second each way.
  eng::vec2 next() {
    const float f = 0.5f - 0.5f * std::cos(static_cast<float>(frame++) * 3.14159265f / 60.0f);
    return from + (to - from) * f;
  }
};

// The wash from its start to the sprayer held at its place, the sweep ready.
Sweep startFoaming(eng::World& w) {
  w.loadSceneNow("TruckWash");
  w.runSeconds(4.4);
  w.input().queuePointer(eng::PointerAction::Down, at(w, "FoamGun"));
  w.runFrames(1);
  // To and fro across the truck's side, the nozzle (1.5 m left of the finger) from right of the
  // lower right spot to the upper left one, so the spray crosses every spot.
  return {at(w, "Truck/Spots/Spot3") + eng::vec2(260, 0), at(w, "Truck/Spots/Spot4") + eng::vec2(160, 0), 0};
}

// The wash from its start to the brush held at its place: the truck foamed first.
Sweep startBrushing(eng::World& w) {
  Sweep s = startFoaming(w);
  for (int i = 0; i < 60; ++i) {
    w.input().queuePointer(eng::PointerAction::Move, s.next());
    w.runFrames(1);
  }
  w.input().queuePointer(eng::PointerAction::Up, s.next());
  w.runFrames(1);
  // The foam phase ends 5 s after the first full spot; the brush is in 2 s later.
  for (int i = 0; i < 60 * 12; ++i) {
    const eng::GameObject* b = w.find("Brush");
    if (b && std::abs(b->transform.position().x + 7) < 1e-3f) break;
    w.runFrames(1);
  }
  w.runFrames(2);
  const eng::vec2 brush = at(w, "Brush");
  w.input().queuePointer(eng::PointerAction::Down, brush);
  w.runFrames(1);
  return {brush, at(w, "Truck/Spots/Spot3") + eng::vec2(80, 0), 0};
}

template <Sweep (*Start)(eng::World&)>
void washStretches(benchmark::State& state, bool brushing) {
  std::unique_ptr<eng::World> w = rt::bench::makeQuietGameWorld();
  Sweep sweep = Start(*w);
  int frame = 0;
  long stretches = 0;
  double busy = 0, flying = 0, full = 0, counted = 0;
  for (auto _ : state) {
    w->input().queuePointer(eng::PointerAction::Move, sweep.next());
    w->runFrames(1);
    if (++frame == kStretchFrames) {
      state.PauseTiming();
      // Still inside the phase at the end of the stretch: the tool in hand, not yet finished.
      const rt::FuelDrag* tool = w->findAny(brushing ? "Brush" : "FoamGun")->findComponent<rt::FuelDrag>();
      busy += tool->held() && !tool->placed;
      flying += w->findAny("FoamGun/Spray")->findComponent<eng::ParticleSystem>()->particleCount();
      for (eng::GameObject* spot : w->findAllWithTag("bubble")) {
        const rt::Washcol& c = *spot->findComponent<rt::Washcol>();
        full += c.IsSpraying && c.alpha() > 0.5f;
        counted += c.Isbrushing;
      }
      ++stretches;
      w->input().queuePointer(eng::PointerAction::Up, sweep.next());
      w->runFrames(1);
      sweep = Start(*w);
      frame = 0;
      state.ResumeTiming();
    }
  }
  // The share of stretches that ended with the tool still at work (1: every measured frame was
  // a frame of the phase).
  // At the end of a stretch, on average: the spots foamed and the spray's particles in the air
  // (foaming), the spots counted as brushed (brushing).
  if (stretches > 0) {
    const double n = static_cast<double>(stretches);
    state.counters["busy"] = busy / n;
    if (!brushing) state.counters["spray"] = flying / n;
    state.counters[brushing ? "brushed" : "foamed"] = (brushing ? counted : full) / n;
  }
}

void BM_TruckWashFoaming(benchmark::State& state) { washStretches<startFoaming>(state, false); }
BENCHMARK(BM_TruckWashFoaming)->Unit(benchmark::kMicrosecond);

void BM_TruckWashBrushing(benchmark::State& state) { washStretches<startBrushing>(state, true); }
BENCHMARK(BM_TruckWashBrushing)->Unit(benchmark::kMicrosecond);

void BM_GamePlayDrivingFrame(benchmark::State& state) { rt::bench::drivingFrames(state); }
BENCHMARK(BM_GamePlayDrivingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
