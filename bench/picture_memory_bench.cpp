// The picture memory of a scene's drawn frames: a scene of the game loaded and played for a
// while with every frame stepped and drawn into an offscreen target of the screen's size
// (1280x720), nothing pressed (the police chase plays its bank cut scene, with the camera's
// zoom onto the wall). The time is that of the whole stretch; the counters say what the
// drawer's picture cache held and made:
//   peak_mb / end_mb   pixel memory of the pictures kept, largest over the frames and at
//                      the end (four bytes a pixel)
//   peak_textures      pictures (sizes) kept, largest over the frames
//   largest_px         the largest texture made, in pixels on either axis
//   rasters            SVG rasterisations over the stretch
// Args: scene index, seconds played.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/menu_walk.h"
#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/world/world.h"
#include "game/game.h"

namespace {

using namespace eng;

void BM_ScenePictureMemory(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1)) * 60;
  constexpr int kW = 1280, kH = 720;
  for (auto _ : state) {
    state.PauseTiming();
    OffscreenTarget target(kW, kH);
    auto r = std::make_unique<SdlRenderer>(target.renderer(), rt::assetDir());
    SdlRenderer& renderer = *r;
    auto world = rt::bench::makeMenuWorld(std::move(r), vec2(kW, kH));
    if (!world->loadSceneNow(scene)) {
      state.SkipWithError("the scene does not load");
      return;
    }
    state.ResumeTiming();
    const TextureCache& cache = renderer.textures();
    size_t peakBytes = 0, peakTextures = 0;
    for (int i = 0; i < frames; ++i) {
      world->frame(World::kHeadlessDt);
      peakBytes = std::max(peakBytes, cache.textureBytes());
      peakTextures = std::max(peakTextures, cache.textureCount());
    }
    state.PauseTiming();
    constexpr double kMb = 1024.0 * 1024.0;
    state.counters["peak_mb"] = static_cast<double>(peakBytes) / kMb;
    state.counters["end_mb"] = static_cast<double>(cache.textureBytes()) / kMb;
    state.counters["peak_textures"] = static_cast<double>(peakTextures);
    state.counters["largest_px"] = cache.largestMade();
    state.counters["rasters"] = cache.rasterCount();
    state.SetLabel(world->activeScene().name);
    world.reset();  // before its drawing target goes
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScenePictureMemory)
    ->Args({0, 5})
    ->Args({6, 20})
    ->Args({4, 20})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
