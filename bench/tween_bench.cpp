// Speed and memory of the tween engine: advancing running tweens by one frame (beside
// libtweeny and a plain loop doing the same job), creating them, and killing them by
// target and all at once.
//
// Counters (the side-by-side advance has its own, described there):
//   per_tween        time per running tween per frame (getter/setter advance)
//   per_creation     time per tween created
//   per_kill         time per tween killed
//   allocs_per_frame heap allocations per frame in steady state (operator new is counted)
//   allocs_per_op    heap allocations per tween created or killed
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

#if __has_include(<tweeny/tweeny.h>)
#include <tweeny/tweeny.h>
#endif

using bench::gAllocations;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

eng::vec3 target(int i) { return eng::vec3(static_cast<float>(i % 97), static_cast<float>(i % 89) + 1, 0); }

// A world with n root objects spread over the screen.
struct Scene {
  explicit Scene(int n) {
    objects.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      eng::GameObject& o = world.createObject("o");
      o.transform.setLocalPosition(eng::vec3(static_cast<float>(i % 256), static_cast<float>(i / 256), 0));
      objects.push_back(&o);
    }
  }
  // One running move tween on every object.
  void moveAll(float duration) {
    for (size_t i = 0; i < objects.size(); ++i)
      eng::DOMove(objects[i]->transform, target(static_cast<int>(i)), duration);
    world.tweens().update(kFrame);
  }

  eng::World world;
  std::vector<eng::GameObject*> objects;
};

void reportPerItem(benchmark::State& state, const char* name, int items) {
  state.counters[name] =
      benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void reportAllocations(benchmark::State& state, const char* name, size_t allocations, double perIteration) {
  state.counters[name] = static_cast<double>(allocations) / static_cast<double>(state.iterations()) / perIteration;
}

// Runs frames of the tween engine alone; tweens loop for ever, so the set stays the same.
void advance(benchmark::State& state, eng::World& world, int n) {
  world.tweens().update(kFrame);  // the first frame starts them and reads their start values
  const size_t before = gAllocations;
  for (auto _ : state) {
    world.tweens().update(kFrame);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, "allocs_per_frame", gAllocations - before, 1);
  reportPerItem(state, "per_tween", n);
  state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- advance, side by side
//
// The same job three ways in one program: n tweens of a position (or of a number) with the
// default out-quadratic ease, going back and forth for ever over 1.5 s, advanced one 60 Hz
// frame at a time:
//   ours   the engine's tween manager;
//   tweeny the libtweeny package (header-only; this side is built only when its header is
//          found), each tween stepped and its values written to the same target;
//   floor  a plain struct-of-arrays loop doing the same arithmetic, with nothing else.
// Each iteration runs one frame of every side, in a rotating order, and times each alone,
// so the ratios come from the same moments of a noisy machine.
//
// Counters: ours_ns / tweeny_ns / floor_ns per tween per frame, ours_per_tweeny and
// ours_per_floor (time ratios), and allocations per frame of each side.

constexpr float kLoopSeconds = 1.5f;

// The floor: from, to, elapsed time and direction as arrays, and where to write.
template <class Value>
struct Floor {
  std::vector<Value> from, to;
  std::vector<float> elapsed;
  std::vector<uint8_t> back;
  std::vector<Value*> out;

  void add(Value* target, Value start, Value end) {
    from.push_back(start);
    to.push_back(end);
    elapsed.push_back(0);
    back.push_back(0);
    out.push_back(target);
  }
  void frame(float dt) {
    constexpr float inv = 1 / kLoopSeconds;
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
      float e = elapsed[i] + dt;
      if (e >= kLoopSeconds) {
        e -= kLoopSeconds;
        back[i] ^= 1;
      }
      elapsed[i] = e;
      float t = e * inv;
      if (back[i]) t = 1 - t;
      const float k = t * (2 - t);  // out-quadratic
      *out[i] = from[i] * (1 - k) + to[i] * k;
    }
  }
};

#if __has_include(<tweeny/tweeny.h>)
#define RT_HAVE_TWEENY 1
constexpr int32_t kFrameMs = 16;

template <class Value>
struct Tweeny;

template <>
struct Tweeny<eng::vec3> {
  std::vector<tweeny::tween<float, float, float>> tweens;
  std::vector<eng::vec3*> out;
  void add(eng::vec3* target, eng::vec3 start, eng::vec3 end) {
    tweens.push_back(tweeny::from(start.x, start.y, start.z)
                         .to(end.x, end.y, end.z)
                         .during(static_cast<int>(kLoopSeconds * 1000))
                         .via(tweeny::easing::quadraticOut));
    out.push_back(target);
  }
  void frame() {
    for (size_t i = 0; i < tweens.size(); ++i) {
      auto& t = tweens[i];
      const auto& v = t.step(kFrameMs);
      *out[i] = eng::vec3(v[0], v[1], v[2]);
      if (t.direction() > 0 ? t.progress() >= 1 : t.progress() <= 0) t.direction() > 0 ? t.backward() : t.forward();
    }
  }
};

template <>
struct Tweeny<float> {
  std::vector<tweeny::tween<float>> tweens;
  std::vector<float*> out;
  void add(float* target, float start, float end) {
    tweens.push_back(
        tweeny::from(start).to(end).during(static_cast<int>(kLoopSeconds * 1000)).via(tweeny::easing::quadraticOut));
    out.push_back(target);
  }
  void frame() {
    for (size_t i = 0; i < tweens.size(); ++i) {
      auto& t = tweens[i];
      *out[i] = t.step(kFrameMs);
      if (t.direction() > 0 ? t.progress() >= 1 : t.progress() <= 0) t.direction() > 0 ? t.backward() : t.forward();
    }
  }
};
#endif

struct Sides {
  double ns[3] = {0, 0, 0};  // ours, tweeny, floor
  size_t allocs[3] = {0, 0, 0};

  template <class F>
  void time(int side, F&& f) {
    const size_t before = gAllocations;
    const auto t0 = std::chrono::steady_clock::now();
    f();
    benchmark::ClobberMemory();
    ns[side] += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    allocs[side] += gAllocations - before;
  }

  void report(benchmark::State& state, int n) const {
    const double frames = static_cast<double>(state.iterations());
    const char* names[3] = {"ours_ns", "tweeny_ns", "floor_ns"};
    const char* allocNames[3] = {"ours_allocs_per_frame", "tweeny_allocs_per_frame", "floor_allocs_per_frame"};
    for (int s = 0; s < 3; ++s) {
      if (s == 1 && ns[1] == 0) continue;  // no tweeny here
      state.counters[names[s]] = ns[s] / frames / n;
      state.counters[allocNames[s]] = static_cast<double>(allocs[s]) / frames;
    }
    if (ns[1] > 0) state.counters["ours_per_tweeny"] = ns[0] / ns[1];
    state.counters["ours_per_floor"] = ns[0] / ns[2];
  }
};

// n objects, each with one tween of `Value` on every side. Positions tween the objects'
// transforms; numbers tween an array of floats owned by the first object.
template <class Value>
void advanceSideBySide(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  std::vector<float> numbers(static_cast<size_t>(n), 0.0f);
  Floor<Value> floor;
#ifdef RT_HAVE_TWEENY
  Tweeny<Value> other;
#endif
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<size_t>(i);
    Value* out;
    Value end;
    if constexpr (std::is_same_v<Value, eng::vec3>) {
      // The other sides write the same transforms' positions in place, as raw stores: the
      // engine's setter only adds the call that tells a watcher, and no physics watches here.
      out = const_cast<eng::vec3*>(&s.objects[k]->transform.localPosition);
      end = target(i);
      eng::DOMove(s.objects[k]->transform, end, kLoopSeconds).SetLoops(-1, eng::LoopType::Yoyo);
    } else {
      out = &numbers[k];
      end = static_cast<float>(i);
      eng::DOTo(numbers[k], *s.objects[0], end, kLoopSeconds).SetLoops(-1, eng::LoopType::Yoyo);
    }
    floor.add(out, *out, end);
#ifdef RT_HAVE_TWEENY
    other.add(out, *out, end);
#endif
  }
  eng::TweenManager& ours = s.world.tweens();
  ours.update(kFrame);  // the first frame starts them and reads their start values

  Sides sides;
  int turn = 0;
  for (auto _ : state) {
    for (int j = 0; j < 3; ++j) {
      switch ((turn + j) % 3) {
        case 0: sides.time(0, [&] { ours.update(kFrame); }); break;
#ifdef RT_HAVE_TWEENY
        case 1: sides.time(1, [&] { other.frame(); }); break;
#endif
        case 2: sides.time(2, [&] { floor.frame(kFrame); }); break;
        default: break;
      }
    }
    turn = (turn + 1) % 3;
  }
  benchmark::DoNotOptimize(numbers.data());
  sides.report(state, n);
  state.SetItemsProcessed(state.iterations() * n);
}

double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BM_AdvancePositions(benchmark::State& state) { advanceSideBySide<eng::vec3>(state); }
BENCHMARK(BM_AdvancePositions)->Arg(1000)->Arg(10000)->Arg(64000)->ComputeStatistics("min", smallest);

void BM_AdvanceNumbers(benchmark::State& state) { advanceSideBySide<float>(state); }
BENCHMARK(BM_AdvanceNumbers)->Arg(1000)->Arg(10000)->Arg(64000)->ComputeStatistics("min", smallest);

// Getter/setter numbers pay two std::function calls per frame; shown for comparison.
void BM_AdvanceNumbersThroughFunctions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(1);
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    eng::DOTo(s.world, [v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(i), 1.5f)
        .SetLoops(-1, eng::LoopType::Yoyo);
  }
  advance(state, s.world, n);
}
BENCHMARK(BM_AdvanceNumbersThroughFunctions)->Arg(64000);

// ---------------------------------------------------------------- create

void BM_Create(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = gAllocations;
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(eng::DOMove(s.objects[static_cast<size_t>(i)]->transform, target(i), 1));
    allocations += gAllocations - before;
    state.PauseTiming();
    s.world.tweens().killAll();
    state.ResumeTiming();
  }
  reportPerItem(state, "per_creation", n);
  reportAllocations(state, "allocs_per_op", allocations, n);
}
BENCHMARK(BM_Create)->Arg(64000);

// The way scripts create them: delay, ease and a completion callback.
void BM_CreateWithOptions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  int done = 0;
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = gAllocations;
    for (int i = 0; i < n; ++i)
      benchmark::DoNotOptimize(eng::DOMove(s.objects[static_cast<size_t>(i)]->transform, target(i), 1)
                                   .SetDelay(0.1f)
                                   .SetEase(eng::Ease::InOutSine)
                                   .OnComplete([&done] { ++done; }));
    allocations += gAllocations - before;
    state.PauseTiming();
    s.world.tweens().killAll();
    state.ResumeTiming();
  }
  reportPerItem(state, "per_creation", n);
  reportAllocations(state, "allocs_per_op", allocations, n);
}
BENCHMARK(BM_CreateWithOptions)->Arg(64000);

// ---------------------------------------------------------------- kill

void BM_KillByTarget(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  size_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.moveAll(1);
    state.ResumeTiming();
    const size_t before = gAllocations;
    for (eng::GameObject* o : s.objects) benchmark::DoNotOptimize(eng::DOKill(o->transform));
    allocations += gAllocations - before;
    state.PauseTiming();
    s.world.tweens().update(kFrame);  // clears the run order of the dead entries
    state.ResumeTiming();
  }
  reportPerItem(state, "per_kill", n);
  reportAllocations(state, "allocs_per_op", allocations, n);
}
BENCHMARK(BM_KillByTarget)->Arg(64000);

void BM_KillAll(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  size_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.moveAll(1);
    state.ResumeTiming();
    const size_t before = gAllocations;
    s.world.tweens().killAll();
    allocations += gAllocations - before;
  }
  reportPerItem(state, "per_kill", n);
  reportAllocations(state, "allocs_per_op", allocations, n);
}
BENCHMARK(BM_KillAll)->Arg(64000);

}  // namespace
