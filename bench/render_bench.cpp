// What drawing costs: one frame of a busy scene (300 sprites and quads over a scrolling,
// repeating ground and a sky, and 60 UI elements: buttons, panels, a filled bar, a slider
// and texts) at 1280x720 and 1920x1080, one frame of each shipped menu (reached by tapping
// through the game, with its real pictures; the missions also with the settings panel open
// over them) at the same sizes. (Start-up to the first title frame: startup_bench.cpp.)
//
// Two targets:
//   Offscreen  SDL's software renderer into a surface: what headless screenshots use; the
//              frame is done when draw() returns.
//   Window     a window on SDL's offscreen video driver with the renderer SDL picks (on a
//              machine without a GPU, OpenGL on Mesa's software rasteriser); each frame ends
//              by reading one pixel back, so that the measured time includes finishing it.
//   DrawerOnly the same scene laid out for 1280x720 but drawn into a 16x9 picture: nearly
//              no pixels to fill, so what is left is the drawer's own work per frame (walking
//              the scene, sorting, projecting, texture look-ups, SDL calls), the part a GPU
//              does not take over.
// The "overdraw" counter is the area the quads cover in screens (sky and clears not
// counted): the pixel filling the CPU rasterisers pay for.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/world/world.h"
#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/slider.h"
#include "engine/render/ui/text.h"
#include "bench/menu_walk.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "game/core/GameManager.h"
#include "game/game.h"

namespace {

using namespace eng;

// Pictures like the game's: a few shapes, a gradient, outlines.
const char* const kPictures[][2] = {
    {"truck", "<rect x='10' y='40' width='180' height='70' rx='12' fill='#e53935' stroke='#7f1d1d' stroke-width='4'/>"
              "<rect x='120' y='10' width='60' height='40' fill='#90caf9'/><circle cx='50' cy='115' r='22' fill='#333'/>"
              "<circle cx='150' cy='115' r='22' fill='#333'/>"},
    {"tree", "<rect x='90' y='80' width='20' height='60' fill='#795548'/><circle cx='100' cy='60' r='55' fill='#43a047'/>"},
    {"cloud", "<ellipse cx='100' cy='80' rx='90' ry='40' fill='#ffffff'/><ellipse cx='70' cy='60' rx='40' ry='30' fill='#f5f5f5'/>"},
    {"house", "<rect x='30' y='70' width='140' height='90' fill='#ffcc80'/><path d='M20 75 L100 10 L180 75 Z' fill='#8d6e63'/>"
              "<rect x='85' y='110' width='30' height='50' fill='#5d4037'/>"},
    {"button", "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#ffeb3b'/>"
               "<stop offset='1' stop-color='#f57f17'/></linearGradient></defs>"
               "<rect x='5' y='5' width='190' height='140' rx='30' fill='url(#g)' stroke='#bf360c' stroke-width='6'/>"},
    {"ground", "<rect width='200' height='150' fill='#8bc34a'/><path d='M0 40 Q50 20 100 40 T200 40 V150 H0 Z' fill='#689f38'/>"},
};

std::string svg(const char* body) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='150' viewBox='0 0 200 150'>") + body +
         "</svg>";
}

// A folder of pictures for the busy scene, made once.
const std::string& assetFolder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / "rt-render-bench";
    std::filesystem::create_directories(dir / "sprites");
    auto write = [&](const std::string& name, const char* body) {
      std::ofstream(dir / "sprites" / (name + ".svg")) << svg(body);
    };
    for (const auto& p : kPictures) write(p[0], p[1]);
    return dir.string();
  }();
  return folder;
}

void buildBusyScene(World& w) {
  GameObject& camObj = w.createObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform.setLocalPosition({0, 0, -10});
  Camera& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 5.4f;
  Material sky;
  sky.color = {0.6f, 0.8f, 1, 1};
  w.renderSettings().skybox = sky;

  GameObject& ground = w.createObject("ground");
  ground.transform.setLocalPosition({0, -3.5f, 0});
  auto& quad = ground.AddComponent<MeshRenderer>();
  quad.size = {20, 4};
  quad.sortingLayerName = "Background";
  quad.material.mainTexture = "ground";
  quad.material.mainTextureScale = {4, 1};
  quad.material.mainTextureOffset = {0.37f, 0};

  // 40 large figures (vehicles, trees, houses, clouds) and 260 small ones (particles,
  // coins, leaves): about two screens of overdraw with the ground and the UI.
  const char* names[] = {"truck", "tree", "cloud", "house"};
  const char* layers[] = {"Background", "Default", "Work", "Drag"};
  for (int i = 0; i < 300; ++i) {
    GameObject& o = w.createObject("thing");
    const float fx = static_cast<float>((i * 37) % 100) / 100.0f, fy = static_cast<float>((i * 53) % 100) / 100.0f;
    o.transform.setLocalPosition({-9 + 18 * fx, -5 + 10 * fy, 0});
    const float step = static_cast<float>((i * 7) % 10) / 10.0f;
    const float size = i < 40 ? 1.5f + 1.5f * step : 0.2f + 0.3f * step;
    if (i % 5 == 0) o.transform.setLocalEulerAngles({0, 0, static_cast<float>(i % 90)});
    if (i % 7 == 0) o.transform.setLocalEulerAngles({0, 180, 0});
    auto& r = o.AddComponent<SpriteRenderer>(Sprite::ofSize(names[i % 4], {size * 4 / 3, size}));
    r.sortingLayerName = layers[i % 4];
    r.sortingOrder = i % 3;
    if (i % 3 == 0) r.color = {1, 0.9f, 0.8f, 0.85f};
  }

  GameObject& canvasObj = w.createObject("Canvas");
  canvasObj.AddComponent<RectTransform>();
  auto& canvas = canvasObj.AddComponent<Canvas>();
  canvas.renderCamera = Ref<Camera>(&cam);
  canvas.matchWidthOrHeight = 0.5f;
  auto element = [&](GameObject& parent, vec2 pos, vec2 size) -> GameObject& {
    GameObject& o = w.createObject("element", &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
  };
  for (int i = 0; i < 40; ++i) {  // buttons with pictures
    GameObject& o = element(canvasObj, {-850 + 220 * static_cast<float>(i % 8), -400 + 180 * static_cast<float>(i / 8)}, {180, 135});
    auto& img = o.AddComponent<Image>(Sprite::fromPixels("button", {200, 150}));
    auto& b = o.AddComponent<Button>();
    b.targetGraphic = Ref<Graphic>(&img);
    b.interactable = i % 6 != 0;
  }
  for (int i = 0; i < 12; ++i) {  // plain panels
    GameObject& o = element(canvasObj, {-800 + 150 * static_cast<float>(i), 470}, {130, 60});
    o.AddComponent<Image>().color = {0, 0, 0, 0.4f};
  }
  for (int i = 0; i < 6; ++i) {  // texts
    GameObject& o = element(canvasObj, {-700 + 280 * static_cast<float>(i), 380}, {260, 80});
    o.AddComponent<Text>("Score " + std::to_string(i * 120)).fontSize = 44;
  }
  GameObject& bar = element(canvasObj, {600, 470}, {400, 40});  // a filled bar
  auto& fill = bar.AddComponent<Image>();
  fill.type = Image::Type::Filled;
  fill.setFillAmount(0.6f);
  GameObject& track = element(canvasObj, {0, -520}, {800, 30});  // a slider and its fill
  track.AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
  auto& slider = track.AddComponent<Slider>();
  GameObject& sliderFill = element(track, {0, 0}, {0, 0});
  auto& fillRect = *sliderFill.findComponent<RectTransform>();
  fillRect.setAnchors({0, 0}, {1, 1});
  sliderFill.AddComponent<Image>().color = {1, 0.5f, 0, 1};
  slider.fillRect = Ref<RectTransform>(&fillRect);
  slider.setValue(0.3f);
  w.events().layout();
}

void report(benchmark::State& state, const SdlRenderer& r, int w, int h) {
  state.counters["quads"] = r.stats().quads;
  state.counters["calls"] = r.stats().calls;
  state.counters["overdraw"] = r.stats().pixels / (static_cast<double>(w) * h);
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}

void BM_BusyFrameOffscreen(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  OffscreenTarget target(w, h);
  WorldConfig cfg;
  cfg.screenSize = {w, h};
  World world(std::move(cfg));
  world.log().setQuiet(true);
  buildBusyScene(world);
  SdlRenderer renderer(target.renderer(), assetFolder());
  renderer.draw(world);  // rasterises the pictures once
  for (auto _ : state) renderer.draw(world);
  report(state, renderer, w, h);
}
BENCHMARK(BM_BusyFrameOffscreen)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_BusyFrameDrawerOnly(benchmark::State& state) {
  OffscreenTarget target(16, 9);
  WorldConfig cfg;
  cfg.screenSize = {1280, 720};
  World world(std::move(cfg));
  world.log().setQuiet(true);
  buildBusyScene(world);
  SdlRenderer renderer(target.renderer(), assetFolder());
  renderer.draw(world);
  for (auto _ : state) renderer.draw(world);
  state.counters["quads"] = renderer.stats().quads;
  state.counters["calls"] = renderer.stats().calls;
}
BENCHMARK(BM_BusyFrameDrawerOnly)->Unit(benchmark::kMillisecond);

std::unique_ptr<SdlWindow> offscreenWindow(int w, int h, std::string& error) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SdlWindow::Settings s;
  s.width = w;
  s.height = h;
  s.hidden = true;
  s.vsync = false;
  return SdlWindow::open(s, error);
}

void BM_BusyFrameWindow(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::string error;
  auto window = offscreenWindow(w, h, error);
  if (!window) {
    state.SkipWithError(("no offscreen window: " + error).c_str());
    return;
  }
  WorldConfig cfg;
  cfg.screenSize = window->letterbox().size();
  World world(std::move(cfg));
  world.log().setQuiet(true);
  buildBusyScene(world);
  SdlRenderer renderer(window->renderer(), assetFolder());
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  auto drawAndFinish = [&] {
    renderer.draw(world);
    SDL_RenderReadPixels(window->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  };
  drawAndFinish();
  for (auto _ : state) drawAndFinish();
  SDL_RendererInfo info;
  SDL_GetRendererInfo(window->renderer(), &info);
  report(state, renderer, w, h);
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + " " + info.name);
}
BENCHMARK(BM_BusyFrameWindow)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// One frame of a shipped menu: args scene index, settings panel open (0/1), width, height,
// target (0 offscreen, 1 window). The world does not step while it is measured.
void BM_MenuFrame(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const bool panel = state.range(1) != 0;
  const int w = static_cast<int>(state.range(2)), h = static_cast<int>(state.range(3));
  const bool windowed = state.range(4) != 0;
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<SdlWindow> window;
  SDL_Renderer* sdl = nullptr;
  if (windowed) {
    std::string error;
    window = offscreenWindow(w, h, error);
    if (!window) {
      state.SkipWithError(("no offscreen window: " + error).c_str());
      return;
    }
    sdl = window->renderer();
  } else {
    target = std::make_unique<OffscreenTarget>(w, h);
    sdl = target->renderer();
  }
  auto r = std::make_unique<SdlRenderer>(sdl, rt::assetDir());
  SdlRenderer& renderer = *r;
  renderer.setDrawing(false);  // the walk there is not measured
  auto world = rt::bench::makeMenuWorld(std::move(r), windowed ? window->letterbox().size() : vec2(w, h));
  try {
    rt::bench::MenuWalk walk{*world};
    walk.to(scene);
    if (panel) walk.openSettings();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  renderer.setDrawing(true);
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  auto drawAndFinish = [&] {
    renderer.draw(*world);
    if (windowed) SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  };
  drawAndFinish();  // rasterises the pictures once
  for (auto _ : state) drawAndFinish();
  report(state, renderer, w, h);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdl, &info);
  state.SetLabel(std::string(world->activeScene().name) + (panel ? "+settings " : " ") + std::to_string(w) + "x" +
                 std::to_string(h) + " " + info.name);
  world.reset();  // before its drawing target goes
}
void menuFrameArgs(benchmark::internal::Benchmark* b) {
  const int scenes[][2] = {{0, 0}, {1, 0}, {7, 0}, {5, 0}, {5, 1}};
  for (int target = 0; target < 2; ++target)
    for (const auto& size : {std::pair{1280, 720}, std::pair{1920, 1080}})
      for (const auto& s : scenes) b->Args({s[0], s[1], size.first, size.second, target});
}
BENCHMARK(BM_MenuFrame)->Apply(menuFrameArgs)->Unit(benchmark::kMillisecond);


// A mission frame as a player waits for it in a window: the scene steps one frame and is
// drawn (1280x720, the window's renderer, finished by reading a pixel back), a few seconds
// into the scene, with nothing pressed. Args: scene index. Besides the mean, the counters
// give the median and the 90th percentile of the single frames in milliseconds; the driving
// run (17) is the peer measured in the same program.
void BM_MissionFrameWindow(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  std::string error;
  std::unique_ptr<SdlWindow> window = offscreenWindow(1280, 720, error);
  if (!window) {
    state.SkipWithError(("no offscreen window: " + error).c_str());
    return;
  }
  SDL_Renderer* sdl = window->renderer();
  auto r = std::make_unique<SdlRenderer>(sdl, rt::assetDir());
  SdlRenderer& renderer = *r;
  renderer.setDrawing(false);
  auto world = rt::bench::makeMenuWorld(std::move(r), window->letterbox().size());
  rt::GameManager::Instance().home = true;  // the helicopter's fire mission
  if (!world->loadSceneNow(scene)) {
    state.SkipWithError("the scene does not load");
    return;
  }
  world->runSeconds(3);
  renderer.setDrawing(true);
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  auto frame = [&] {
    world->runFrames(1);  // drawn at the frame's drawing step
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  };
  frame();  // rasterises the pictures once
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
  }
  state.SetLabel(std::string(world->activeScene().name));
  world.reset();
}
BENCHMARK(BM_MissionFrameWindow)->Arg(17)->Arg(10)->Arg(12)->Arg(13)->Arg(14)->Unit(benchmark::kMillisecond);

}  // namespace
