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
// parents), so the bench follows the scene file whatever its layout. A prop's copy is put on
// level road as the scene puts its props (the nearest free level stretch past its place,
// found by ray casts on the road's layer), at the same height above it: a copy sunk into a
// ramp or into another copy would be pushed out for ever and keep its body awake, which no
// shipped prop does.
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
//   bodies    bodies in the physics world at the end
//   contacts  Box2D's contacts at the end
//   rope      the rope bridges' constraint passes per measured frame
//
// BM_GamePlayDrawnDrawerOnly draws the same drive: after each frame the scene is drawn by the
// SDL renderer, laid out for 1280x720 but into a 16x9 picture, so that what is timed is the
// drawer's own work (walking, culling and sorting what it draws, projecting, texture look-ups,
// SDL calls) and not the filling of pixels. Only the draw is timed. It drives the shipped
// course and then the course 8 times as long in one run (what is on screen is the same) and
// reports, in microseconds per draw, the median, the 90th percentile and the minimum of each,
// the ratios long / shipped of the medians and of the minima, and the drawables of each world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/render/draw_list.h"
#include "engine/physics/physics_2d.h"
#include "engine/world/world.h"
#include "engine/render/screen_point.h"
#include "engine/render/ui/event_system.h"
#include "game/driving/CarController.h"
#include "game/game.h"
#include "game/scenery/RopeBridge.h"

namespace {

constexpr const char* kGamePlay = "GamePlay";
constexpr float kPropSpacing = 4;  // metres between the copies of one prop
constexpr int kRoadLayer = 9;      // the road tiles' physics layer
constexpr float kLevelStep = 0.5f;  // metres between the places tried for a prop's copy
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

// Height of the road's top at x, when the road is level there (its normal points straight up).
bool levelRoadAt(eng::World& w, float x, float& height) {
  const eng::RaycastHit2D hit = w.physics().raycast({x, 100}, {0, -1}, 200, 1u << kRoadLayer);
  if (!hit || hit.normal.y < 0.9999f) return false;
  height = hit.point.y;
  return true;
}

// Where the copies of props stand: the middle and half the width of each.
struct Spot {
  float x, halfWidth;
};
constexpr float kPropGap = 0.5f;  // metres kept free between two props

// Puts a copy of a prop on level road at x or the nearest free level place past it: its
// middle and both ends over road of the same height, clear of every prop placed before, at
// the height above the road the original has.
void placeOnRoad(eng::World& w, eng::GameObject& copy, float x, float halfWidth, float above, std::vector<Spot>& taken) {
  for (int tries = 0; tries < 200; ++tries, x += kLevelStep) {
    const bool free = std::none_of(taken.begin(), taken.end(), [&](const Spot& s) {
      return std::abs(s.x - x) < s.halfWidth + halfWidth + kPropGap;
    });
    float mid = 0, left = 0, right = 0;
    if (free && levelRoadAt(w, x, mid) && levelRoadAt(w, x - halfWidth, left) && levelRoadAt(w, x + halfWidth, right) &&
        left == mid && right == mid) {
      const eng::vec3 p = copy.transform.position();
      copy.transform.setPosition({x, mid + above, p.z});
      taken.push_back({x, halfWidth});
      return;
    }
  }
  throw std::runtime_error("no level road for a copy of " + copy.name);
}

void copyProps(eng::World& w, const std::vector<eng::GameObject*>& originals, float dx, std::vector<Spot>& taken) {
  for (eng::GameObject* o : originals) {
    const eng::vec3 at = o->transform.position();
    float ground = 0;
    if (!levelRoadAt(w, at.x, ground)) throw std::runtime_error(o->name + " does not stand on level road");
    const eng::Collider2D* solid = o->GetComponentInChildren<eng::Collider2D>().get();
    const float halfWidth = solid ? solid->bounds().size.x / 2 : 0.5f;
    eng::GameObject& c = w.instantiate(*o, o->transform.parent());
    placeOnRoad(w, c, at.x + dx, halfWidth, at.y - ground, taken);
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
  }
  // On the road laid above.
  std::vector<Spot> taken;
  for (int i = 1; i < size.length; ++i)
    for (int j = 0; j < size.props; ++j)
      copyProps(w, props, course * static_cast<float>(i) + kPropSpacing * static_cast<float>(j), taken);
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
  const int64_t fullBefore = w->physics().fullSyncs();
  auto ropePasses = [&] {
    int64_t n = 0;
    for (const eng::GameObject* o : w->objects())
      if (const rt::RopeBridge* r = o->findComponent<rt::RopeBridge>()) n += r->constraintPasses();
    return n;
  };
  int64_t ropeBefore = ropePasses(), ropeDone = 0;
  for (auto _ : state) {
    w->runFrames(1);
    const eng::GameObject* car = w->find("Car");
    const float x = car->transform.position().x;
    xs += x;
    speeds += car->GetComponent<rt::CarController>()->speed;
    ++frames;
    if (x > 380) {
      state.PauseTiming();
      ropeDone += ropePasses() - ropeBefore;
      startDriving(*w, size);
      ropeBefore = ropePasses();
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
  state.counters["bodies"] = w->physics().bodyCount();
  state.counters["contacts"] = w->physics().contactCount();
  state.counters["rope"] = static_cast<double>(ropeDone + ropePasses() - ropeBefore) / static_cast<double>(frames);
  state.counters["full"] = static_cast<double>(w->physics().fullSyncs() - fullBefore);
}
BENCHMARK(BM_GamePlayFrameAtSpeed)
    ->ArgNames({"length", "props"})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({8, 4})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

// Microseconds of each draw over kFrames frames of the drive on a course of `length`;
// `drawables` is how many the world holds.
std::vector<double> drawTimes(int length, double& drawables) {
  rt::resetApplicationState();
  eng::WorldConfig cfg;
  cfg.seed = 1;
  cfg.screenSize = {1280, 720};
  std::unique_ptr<eng::World> w = rt::makeGameWorld(std::move(cfg));
  w->log().setQuiet(true);
  eng::OffscreenTarget target(16, 9);
  eng::SdlRenderer renderer(target.renderer(), rt::assetDir());
  startDriving(*w, {length, 1});
  renderer.draw(*w);  // rasterises the pictures on screen
  std::vector<double> us;
  us.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    w->runFrames(1);
    const auto t0 = std::chrono::steady_clock::now();
    renderer.draw(*w);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    if (w->find("Car")->transform.position().x > 380) startDriving(*w, {length, 1});
  }
  drawables = static_cast<double>(w->drawList().size());
  std::sort(us.begin(), us.end());
  return us;
}

void BM_GamePlayDrawnDrawerOnly(benchmark::State& state) {
  for (auto _ : state) {
    double drawables1 = 0, drawables8 = 0;
    const std::vector<double> shipped = drawTimes(1, drawables1), longer = drawTimes(8, drawables8);
    auto median = [](const std::vector<double>& v) { return v[v.size() / 2]; };
    auto p90 = [](const std::vector<double>& v) { return v[v.size() * 9 / 10]; };
    state.counters["us1_med"] = median(shipped);
    state.counters["us1_p90"] = p90(shipped);
    state.counters["us1_min"] = shipped.front();
    state.counters["us8_med"] = median(longer);
    state.counters["us8_p90"] = p90(longer);
    state.counters["us8_min"] = longer.front();
    state.counters["drawables1"] = drawables1;
    state.counters["drawables8"] = drawables8;
    state.counters["ratio_med"] = median(longer) / median(shipped);
    state.counters["ratio_min"] = longer.front() / shipped.front();
  }
}
BENCHMARK(BM_GamePlayDrawnDrawerOnly)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
