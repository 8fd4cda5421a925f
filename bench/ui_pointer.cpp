// Cost of the UI work in a frame: laying out canvases and UI elements, and finding what is
// under the pointer, for scenes of growing size (N UI elements on one canvas and N world
// objects with box colliders and sprites).
#include <benchmark/benchmark.h>

#include "engine/world/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/raycaster.h"
#include "engine/render/ui/rect_transform.h"

namespace {

using namespace eng;

std::unique_ptr<World> makeScene(int n) {
  auto w = std::make_unique<World>();
  w->log().setQuiet(true);
  GameObject& camObj = w->createObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform.setLocalPosition({0, 0, -10});
  camObj.AddComponent<Camera>();
  GameObject& canvasObj = w->createObject("Canvas");
  canvasObj.AddComponent<RectTransform>();
  canvasObj.AddComponent<Canvas>();
  GameObject* lastPanel = &canvasObj;
  for (int i = 0; i < n; ++i) {
    // Small panels in a grid; every odd one is the child of the one before, two deep.
    GameObject& panel = w->createObject("panel", i % 2 == 0 ? &canvasObj : lastPanel);
    lastPanel = &panel;
    auto& rt = panel.AddComponent<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setSizeDelta({40, 40});
    if (i % 2 == 0)
      rt.setAnchoredPosition({40.0f + 50.0f * static_cast<float>(i % 36), 40.0f + 50.0f * static_cast<float>(i / 36)});
    panel.AddComponent<Image>();
    GameObject& box = w->createObject("box");
    box.transform.setLocalPosition({-8.0f + 0.5f * static_cast<float>(i % 32), -4.0f + 0.5f * static_cast<float>(i / 32), 0});
    box.AddComponent<BoxCollider2D>(vec2(0.4f, 0.4f));
    box.AddComponent<SpriteRenderer>(Sprite::ofSize("box", {0.4f, 0.4f}));
  }
  w->events().layout();
  return w;
}

// A frame's layout when nothing changed: the canvas is fitted to its camera, no element is
// visited.
void BM_Layout(benchmark::State& state) {
  auto w = makeScene(static_cast<int>(state.range(0)));
  for (auto _ : state) w->events().layout();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Layout)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

// The screen changes shape before every layout, so every element is laid out again.
void BM_LayoutAfterResize(benchmark::State& state) {
  auto w = makeScene(static_cast<int>(state.range(0)));
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    w->setScreenSize(wide ? vec2(2400, 1080) : vec2(1920, 1080));
    w->events().layout();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutAfterResize)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

void BM_Raycast(benchmark::State& state) {
  auto w = makeScene(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    const vec2 p{static_cast<float>((i * 97) % 1920), static_cast<float>((i * 53) % 1080)};
    benchmark::DoNotOptimize(ui::raycast(*w, p));
    ++i;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Raycast)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

// A whole frame with one tap in it: input, layout, dispatch, the pre-draw layout.
void BM_FrameWithTap(benchmark::State& state) {
  auto w = makeScene(static_cast<int>(state.range(0)));
  bool down = true;
  for (auto _ : state) {
    w->input().queuePointer(down ? PointerAction::Down : PointerAction::Up, {500, 300});
    down = !down;
    w->frame(World::kHeadlessDt);
  }
}
BENCHMARK(BM_FrameWithTap)->RangeMultiplier(4)->Range(16, 1024);

}  // namespace
