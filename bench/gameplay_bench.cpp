// Cost of one headless frame of the driving run while the car drives at speed: the physics
// steps of the car and the road, the particle systems (wheel dust, exhaust, clouds, drum
// bursts), every script, tweens and the animator; nothing is drawn. The gas pedal is held
// through the pointer path; when the car nears the flag the scene is loaded afresh, outside
// the timing, so every measured frame is a frame of driving.
//
// Two parameters make the course larger without changing the drive, so that what grows with
// idle objects shows:
//   length  the road is this many times as long: after the loaded course come length - 1
//           copies of its road tiles, coins and props, past the finish, never reached;
//   props   each prop of those copies comes this many times, a few metres apart.
// The copies are made in code from the loaded scene (World::instantiate under the same
// parents), so the bench follows the scene file whatever its layout.
//
// Counters:
//   x         the car's mean x over the measured frames (metres)
//   speed     its mean speed (metres per second)
//   reloads   scene loads done outside the timing (none while the frames cover one drive)
//   objects   objects in the world while driving
//   walks     UI layout walks per measured frame (the layout walks its trees only when a
//             canvas's area or the trees' shape changed)
//   synced    colliders the physics looked at closely per measured frame (those that moved or
//             changed)
//   awake     bodies awake in the physics world at the end (the car's, and what it touches)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/world/world.h"
#include "engine/render/screen_point.h"
#include "engine/render/ui/event_system.h"
#include "game/driving/CarController.h"
#include "game/game.h"

namespace {

constexpr const char* kGamePlay = "GamePlay";
constexpr float kPropSpacing = 4;  // metres between the copies of one prop
// Frames measured in each run: the same stretch of the drive for every course size (the
// cost of a frame depends on what is near the car), about 25 seconds from the start.
constexpr int kFrames = 1500;

struct CourseSize {
  int length = 1;
  int props = 1;
};

eng::GameObject& group(eng::World& w, const char* name) {
  eng::GameObject* g = w.findAny(name);
  if (!g || g->transform.childCount() == 0) throw std::runtime_error(std::string("no course group ") + name);
  return *g;
}

// The children of `parent` as they are now (copies join the same parent).
std::vector<eng::GameObject*> childrenOf(const eng::GameObject& parent) {
  std::vector<eng::GameObject*> out;
  for (eng::Transform* t : parent.transform.children()) out.push_back(&t->gameObject());
  return out;
}

void copyShifted(eng::World& w, const std::vector<eng::GameObject*>& originals, float dx) {
  for (eng::GameObject* o : originals) {
    eng::GameObject& c = w.instantiate(*o, o->transform.parent());
    c.transform.setPosition(o->transform.position() + eng::vec3(dx, 0, 0));
  }
}

// Lays length - 1 more courses after the loaded one. The course is as long as its road:
// from the first tile to one tile beyond the last.
void lengthenCourse(eng::World& w, CourseSize size) {
  if (size.length <= 1 && size.props <= 1) return;
  const std::vector<eng::GameObject*> tiles = childrenOf(group(w, "Road"));
  const std::vector<eng::GameObject*> coins = childrenOf(group(w, "Pickups"));
  const std::vector<eng::GameObject*> props = childrenOf(group(w, "Props"));
  float lo = tiles.front()->transform.position().x, hi = lo;
  for (const eng::GameObject* t : tiles) {
    lo = std::min(lo, t->transform.position().x);
    hi = std::max(hi, t->transform.position().x);
  }
  const float course = (hi - lo) * static_cast<float>(tiles.size()) / static_cast<float>(tiles.size() - 1);
  for (int i = 1; i < size.length; ++i) {
    const float dx = course * static_cast<float>(i);
    copyShifted(w, tiles, dx);
    copyShifted(w, coins, dx);
    for (int j = 0; j < size.props; ++j) copyShifted(w, props, dx + kPropSpacing * static_cast<float>(j));
  }
}

// Loads the run and holds the gas until the car is going at its cruising speed.
void startDriving(eng::World& w, CourseSize size) {
  w.loadSceneNow(kGamePlay);
  lengthenCourse(w, size);
  w.runFrames(2);
  const eng::GameObject* gas = w.find("Canvas/ButtonPanel/Gas");
  w.input().queuePointer(eng::PointerAction::Down, eng::screenPointOf(w, *gas));
  w.runSeconds(3);
}

void BM_GamePlayFrameAtSpeed(benchmark::State& state) {
  const CourseSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  rt::resetApplicationState();
  eng::WorldConfig cfg;
  cfg.seed = 1;
  std::unique_ptr<eng::World> w = rt::makeGameWorld(std::move(cfg));
  w->log().setQuiet(true);
  startDriving(*w, size);
  const double objects = static_cast<double>(w->objectCount());
  double xs = 0, speeds = 0;
  long frames = 0, reloads = 0;
  const uint64_t walksBefore = w->events().uiLayout().walks();
  const int64_t syncedBefore = w->physics().collidersUpdated();
  for (auto _ : state) {
    w->runFrames(1);
    const eng::GameObject* car = w->find("Car");
    const float x = car->transform.position().x;
    xs += x;
    speeds += car->GetComponent<rt::CarController>()->speed;
    ++frames;
    if (x > 380) {
      state.PauseTiming();
      startDriving(*w, size);
      ++reloads;
      state.ResumeTiming();
    }
  }
  state.counters["x"] = xs / static_cast<double>(frames);
  state.counters["speed"] = speeds / static_cast<double>(frames);
  state.counters["reloads"] = static_cast<double>(reloads);
  state.counters["objects"] = objects;
  state.counters["walks"] =
      static_cast<double>(w->events().uiLayout().walks() - walksBefore) / static_cast<double>(frames);
  state.counters["synced"] =
      static_cast<double>(w->physics().collidersUpdated() - syncedBefore) / static_cast<double>(frames);
  state.counters["awake"] = w->physics().awakeBodyCount();
}
BENCHMARK(BM_GamePlayFrameAtSpeed)
    ->ArgNames({"length", "props"})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({8, 4})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
