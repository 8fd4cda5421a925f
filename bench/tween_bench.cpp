// Speed and memory of the tween engine: advancing running tweens by one frame, creating
// them, and killing them by target and all at once.
//
// Counters:
//   per_tween        time per running tween per frame (advance benchmarks)
//   per_creation     time per tween created
//   per_kill         time per tween killed
//   allocs_per_frame heap allocations per frame in steady state (operator new is counted)
//   allocs_per_op    heap allocations per tween created or killed
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

// ---------------------------------------------------------------- allocation counting
namespace {
size_t gAllocations = 0;  // the benchmarks run on one thread
}

// Kept out of line: inlined into callers, g++ would pair new with free and warn.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

eng::vec3 target(int i) { return eng::vec3(static_cast<float>(i % 97), static_cast<float>(i % 89) + 1, 0); }

// A world with n root objects spread over the screen.
struct Scene {
  explicit Scene(int n) {
    objects.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      eng::GameObject& o = world.createObject("o");
      o.transform.localPosition = eng::vec3(static_cast<float>(i % 256), static_cast<float>(i / 256), 0);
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

// ---------------------------------------------------------------- advance

void BM_AdvancePositions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  for (int i = 0; i < n; ++i) eng::DOMove(s.objects[static_cast<size_t>(i)]->transform, target(i), 1.5f).SetLoops(-1, eng::LoopType::Yoyo);
  advance(state, s.world, n);
}
BENCHMARK(BM_AdvancePositions)->Arg(1000)->Arg(10000)->Arg(64000);

void BM_AdvanceNumbers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(1);
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i)
    eng::DOTo(values[static_cast<size_t>(i)], *s.objects[0], static_cast<float>(i), 1.5f).SetLoops(-1, eng::LoopType::Yoyo);
  advance(state, s.world, n);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_AdvanceNumbers)->Arg(1000)->Arg(10000)->Arg(64000);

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
