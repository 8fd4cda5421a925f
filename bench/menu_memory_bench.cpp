// How much memory the game holds once a child has been through every menu with the window
// drawing: a window on SDL's offscreen video driver (with the renderer SDL picks there; on a
// machine without a GPU, OpenGL on Mesa's software rasteriser), the real game and its
// shipped pictures, every frame drawn, shown and finished before the next (as a window paced
// to its display does; without that a software rasteriser queues frames and their memory). The walk taps through the game as a child
// would: the title (its settings panel opened and closed), play, the vehicle stands (settings
// panel), the fire truck, the loading scene, the fire truck's missions (settings panel).
//
// Counters, in MB from /proc/self/status: rss_mb (VmRSS) at the end of the walk, peak_mb
// (VmHWM) over the whole process, start_mb (VmRSS) before the window opened, window_mb
// (VmRSS) with the window and its renderer open but no game yet. The peak is
// the process's, so run one size at a time for a clean figure. With glibc, also from its
// allocator at the end: heap_used_mb (blocks in use, the renderer's textures among them),
// heap_kept_mb (freed blocks it holds rather than returns; resident or not), and
// window_heap_mb (blocks in use with the window open, before the game):
//   bench_menu_memory_bench --benchmark_filter='/1920/'
// Sound goes to the recording backend, not a sound device.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string>

#include "engine/world/world.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "bench/menu_walk.h"
#include "game/game.h"

namespace {

using namespace eng;

// One "Vm...:  123 kB" line of /proc/self/status, in MB; -1 when absent.
// Blocks in use in glibc's allocator, in MB; -1 elsewhere.
double heapUsedMb() {
#if defined(__GLIBC__)
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
#else
  return -1;
#endif
}

double statusMb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return -1;
}

void BM_MenuWalkMemory(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const double start = statusMb("VmRSS");
  for (auto _ : state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SdlWindow::Settings s;
    s.width = width;
    s.height = height;
    s.hidden = true;
    s.vsync = false;
    std::string error;
    auto window = SdlWindow::open(s, error);
    if (!window) {
      state.SkipWithError(("no offscreen window: " + error).c_str());
      return;
    }
    // A first frame shown, so that the renderer has set itself up.
    SDL_RenderClear(window->renderer());
    SDL_RenderPresent(window->renderer());
    state.counters["window_mb"] = statusMb("VmRSS");
    state.counters["window_heap_mb"] = heapUsedMb();
    auto renderer = std::make_unique<SdlRenderer>(window->renderer(), rt::assetDir());
    SdlRenderer& drawer = *renderer;
    auto world = rt::bench::makeMenuWorld(std::move(renderer), window->letterbox().size());
    try {
      // Each frame finished before the next, as in a window paced to its display.
      Uint32 pixel = 0;
      const SDL_Rect one{0, 0, 1, 1};
      rt::bench::MenuWalk walk{*world, [&] {
                                 SDL_RenderReadPixels(window->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
                               }};
      walk.to(rt::bench::kMissions);
      walk.openSettings();
      walk.frames(30);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    state.counters["rss_mb"] = statusMb("VmRSS");
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_used_mb"] = heapUsedMb();
    state.counters["heap_kept_mb"] = static_cast<double>(heap.fordblks) / (1024.0 * 1024.0);
#endif
    state.counters["peak_mb"] = statusMb("VmHWM");
    state.counters["pictures_mb"] = static_cast<double>(drawer.textures().textureBytes()) / (1024.0 * 1024.0);
    state.counters["pictures"] = static_cast<double>(drawer.textures().textureCount());
    state.counters["memory_returns"] = drawer.stats().memoryReturns;
    world.reset();  // before the window it draws into
  }
  state.counters["start_mb"] = start;
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_MenuWalkMemory)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
