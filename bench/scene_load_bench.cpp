// The cost of loading a shipped scene, which happens on every scene change: reading and
// checking the title scene's file (with its sound manager prefab) and the driving run's,
// building the checked plan into a world, and the whole scene load the game does (check,
// leave the old scene, build, lay out, wake).
#include <benchmark/benchmark.h>

#include "engine/assets/scene_loader.h"
#include "engine/physics/physics_settings.h"
#include "game/game.h"
#include "game/registry.h"

namespace {

std::string titleFile() { return rt::assetDir() + "/scenes/MainMenu.json"; }

void CompileTitle(benchmark::State& state) {
  const eng::SceneLoader loader(rt::scriptRegistry(), rt::assetDir() + "/prefabs");
  size_t objects = 0;
  for (auto _ : state) {
    auto plan = loader.compileFile(titleFile());
    objects = plan->nodes().size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(CompileTitle)->Unit(benchmark::kMicrosecond);

// The driving run, the largest scene: its instances expanded from their prefab files and its
// sprites sized from their pictures.
void CompileDrivingRun(benchmark::State& state) {
  const eng::SceneLoader loader(rt::scriptRegistry(), rt::assetDir() + "/prefabs",
                                eng::PhysicsSettings::load(rt::assetDir() + "/physics.json"));
  const std::string file = rt::assetDir() + "/scenes/GamePlay.json";
  size_t objects = 0;
  for (auto _ : state) {
    auto plan = loader.compileFile(file);
    objects = plan->nodes().size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(CompileDrivingRun)->Unit(benchmark::kMicrosecond);

void BuildTitlePlan(benchmark::State& state) {
  const eng::SceneLoader loader(rt::scriptRegistry(), rt::assetDir() + "/prefabs");
  eng::World world;
  world.log().setQuiet(true);
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = loader.compileFile(titleFile());
    state.ResumeTiming();
    auto roots = plan->build(world);
    state.PauseTiming();
    for (eng::GameObject* r : roots) world.destroyImmediate(*r);
    state.ResumeTiming();
  }
}
BENCHMARK(BuildTitlePlan)->Unit(benchmark::kMicrosecond);

// MainMenu -> Loading -> MainMenu ...: each iteration is one scene load of the game.
void SceneLoad(benchmark::State& state) {
  rt::resetApplicationState();
  auto world = rt::makeGameWorld({});
  world->log().setQuiet(true);
  int i = 0;
  for (auto _ : state) world->loadSceneNow(i++ % 2 ? "Loading" : "MainMenu");
  rt::resetApplicationState();
}
BENCHMARK(SceneLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
