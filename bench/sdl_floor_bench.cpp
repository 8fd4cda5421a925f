// What a drawn mission frame costs in a real window, beside the floor: a bare SDL2 program
// (no engine) drawing as many sprites over as many on-screen pixels, in one program so that
// the ratio is taken under the same machine load. Run it in a real window, e.g.
//
//   LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_sdl_floor_bench
//     --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// (without a display it falls back to SDL's offscreen video driver). Every frame ends by
// presenting and reading one pixel back, so that its time includes finishing it.
//
//   BM_FloorFrame        args: scene (0 the fire-truck jet, 1 the police chase), texture side.
//                        The scene's sprite count and the pixels its quads cover on the
//                        screen, as the game's renderer counts them on that frame (BM_GameFrame's
//                        "quads" and "Mpixels" counters), drawn as equal squares spread over the
//                        1280 x 720 screen with one blended texture of a soft disc: 64 px (a
//                        small texture) or 2048 px (sampled far below its size), over a clear.
//   BM_GameFrame         args: scene. The game's own frame of that moment: the world steps one
//                        frame and draws it through the SDL renderer into the window. The fire
//                        truck's jet pours onto a floor whose flames are lit again outside the
//                        timing; the police chase runs the frames after the hand-over (a road
//                        thief caught on the 10th) and starts again, outside the timing, after
//                        150 frames; two such stretches are played first. As in the game's
//                        window, pictures are kept in a disk cache (in the temp folder) and
//                        taken from there when they are needed again.
//
// Counters: median_ms, p90_ms, max_ms of the single frames; quads and Mpixels drawn a frame
// (the game's: means over the measured frames, its pixels those inside the screen); the game's
// rasters: pictures rasterised (or read from the disk cache) a frame, the pauses of its p90.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/busy_scenes.h"
#include "bench/menu_walk.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/fx/particle_system.h"
#include "game/game.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The game's counters on the two frames (1280 x 720, BM_GameFrame's quads and Mpixels, which
// vary a little from frame to frame): quads drawn and the pixels they cover on the screen, cut
// to it.
struct Scene {
  const char* name;
  int sprites;
  double pixels;
};
constexpr Scene kScenes[] = {{"fire-truck jet", 400, 3.68e6}, {"police chase", 50, 3.98e6}};

using Clock = std::chrono::steady_clock;

struct FrameTimes {
  std::vector<double> ms;
  void add(Clock::time_point t0) { ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count()); }
  void report(benchmark::State& state) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.back();
  }
};

// Under a display the window is a real one; without one, SDL's offscreen driver.
void pickVideoDriver() {
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

void finish(SDL_Renderer* r) {
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// A white disc fading to its rim, side x side.
SDL_Texture* discTexture(SDL_Renderer* r, int side) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < side; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(side) * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(side) * 2 - 1;
      const float a = std::clamp((1.2f - std::sqrt(dx * dx + dy * dy)) * 2.0f, 0.0f, 1.0f);
      const Uint32 g = static_cast<Uint32>(128 + 127 * dx * dx);
      row[x] = (static_cast<Uint32>(a * 255) << 24) | (g << 16) | (200u << 8) | 255u;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

void BM_FloorFrame(benchmark::State& state) {
  const Scene& scene = kScenes[state.range(0)];
  const int side = static_cast<int>(state.range(1));
  pickVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* tex = r ? discTexture(r, side) : nullptr;
  if (!tex) {
    state.SkipWithError(SDL_GetError());
  } else {
    // Equal squares, together covering the scene's pixels, spread over the screen by two
    // coprime strides and wholly on it.
    const float size = static_cast<float>(std::sqrt(scene.pixels / scene.sprites));
    const int spanX = std::max(1, kWidth - static_cast<int>(std::ceil(size)));
    const int spanY = std::max(1, kHeight - static_cast<int>(std::ceil(size)));
    std::vector<SDL_FRect> rects;
    for (int i = 0; i < scene.sprites; ++i)
      rects.push_back({static_cast<float>((i * 397) % spanX), static_cast<float>((i * 211) % spanY), std::min(size, float(kWidth)),
                       std::min(size, float(kHeight))});
    double covered = 0;
    for (const SDL_FRect& f : rects) covered += static_cast<double>(f.w) * f.h;
    auto frame = [&] {
      SDL_SetRenderDrawColor(r, 90, 160, 230, 255);
      SDL_RenderClear(r);
      for (const SDL_FRect& f : rects) SDL_RenderCopyF(r, tex, nullptr, &f);
      SDL_RenderPresent(r);
      finish(r);
    };
    frame();
    FrameTimes times;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      frame();
      times.add(t0);
    }
    times.report(state);
    state.counters["quads"] = static_cast<double>(rects.size());
    state.counters["Mpixels"] = covered / 1e6;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(std::string(scene.name) + ", " + std::to_string(side) + " px texture, " + info.name + " on " +
                   SDL_GetCurrentVideoDriver());
  }
  if (tex) SDL_DestroyTexture(tex);
  if (r) SDL_DestroyRenderer(r);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FloorFrame)->Args({0, 64})->Args({0, 2048})->Args({1, 64})->Args({1, 2048})->Unit(benchmark::kMillisecond);

void BM_GameFrame(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  pickVideoDriver();
  eng::SdlWindow::Settings s;
  s.width = kWidth;
  s.height = kHeight;
  s.vsync = false;
  std::string error;
  std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::open(s, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  SDL_Renderer* sdl = window->renderer();
  auto r = std::make_unique<eng::SdlRenderer>(sdl, rt::assetDir());
  eng::SdlRenderer& renderer = *r;
  // As the game's window keeps its pictures: rasterised once, then read from the disk cache.
  renderer.textures().useDiskCache((std::filesystem::temp_directory_path() / "rt-floor-bench-pictures").string());
  renderer.setDrawing(false);  // the way there is not drawn
  auto world = rt::bench::makeMenuWorld(std::move(r), window->letterbox().size());
  FrameTimes times;
  double quads = 0, pixels = 0;
  int rasters = 0;
  auto frame = [&] {
    const int before = renderer.textures().rasterCount() + renderer.textures().diskHitCount();
    const auto t0 = Clock::now();
    world->runFrames(1);
    finish(sdl);
    times.add(t0);
    quads += renderer.stats().quads;
    pixels += renderer.stats().pixels;
    rasters += renderer.textures().rasterCount() + renderer.textures().diskHitCount() - before;
  };
  if (scene == 0) {
    rt::bench::startSpraying(*world);
    rt::FiretruckStart& m = rt::bench::fireMission(*world);
    rt::OnCollisionFire& hits = *m.parti->water->gameObject().GetComponent<rt::OnCollisionFire>();
    eng::GameObject& floor = *m.FireChoosed[0];
    for (int i = 0; i < 30; ++i) {  // the jet reaches the building
      world->runFrames(1);
      rt::bench::relight(floor, hits);
    }
    renderer.setDrawing(true);
    world->runFrames(1);  // rasterises the pictures once
    times.ms.clear();
    for (auto _ : state) {
      frame();
      if (hits.counter > 0) {
        state.PauseTiming();
        rt::bench::relight(floor, hits);
        state.ResumeTiming();
      }
    }
    if (m.done()) state.SkipWithError("the floor finished during the measurement");
  } else {
    constexpr int kChaseFrames = 150;
    renderer.setDrawing(true);
    for (int i = 0; i < 2; ++i) {  // a stretch played before, so that its pictures are on disk
      rt::bench::startChase(*world);
      for (int k = 0; k < kChaseFrames; ++k) {
        if (k == 10) rt::bench::catchARoadThief(*world);
        world->runFrames(1);
      }
    }
    rt::bench::startChase(*world);
    int n = 0;
    for (auto _ : state) {
      if (n == 10) {
        state.PauseTiming();
        rt::bench::catchARoadThief(*world);
        state.ResumeTiming();
      }
      frame();
      if (++n == kChaseFrames) {
        state.PauseTiming();
        rt::bench::startChase(*world);
        n = 0;
        state.ResumeTiming();
      }
    }
  }
  times.report(state);
  const double n = static_cast<double>(std::max<size_t>(1, times.ms.size()));
  state.counters["quads"] = quads / n;
  state.counters["Mpixels"] = pixels / n / 1e6;
  state.counters["rasters"] = rasters / n;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdl, &info);
  state.SetLabel(std::string(kScenes[scene].name) + ", " + info.name + " on " + SDL_GetCurrentVideoDriver());
  world.reset();  // before its window goes
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
