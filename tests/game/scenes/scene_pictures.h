#pragma once
// Shipped scenes drawn offscreen with the shipped pictures, for checks of what a player
// sees: a frame is a real picture (many colours, every picture found), and a key object is
// drawn where the object is: taking it away changes the pixels at its place on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/rect_transform.h"
#include "game/game.h"
#include "tests/support/pointer.h"

namespace rt::test {

constexpr int kPictureWidth = 640, kPictureHeight = 360;

// A screen rectangle in pixels, origin bottom-left.
struct Box {
  eng::vec2 min{1e9f}, max{-1e9f};
  void add(eng::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

class ScenePictures : public ::testing::Test {
 protected:
  ScenePictures() : target_(std::make_unique<eng::OffscreenTarget>(kPictureWidth, kPictureHeight)) {
    rt::resetApplicationState();
    eng::WorldConfig cfg;
    cfg.seed = 1;
    cfg.screenSize = {kPictureWidth, kPictureHeight};
    auto r = std::make_unique<eng::SdlRenderer>(target_->renderer(), rt::assetDir());
    renderer_ = r.get();
    renderer_->setDrawing(false);  // frames pass undrawn until a picture is taken
    cfg.renderer = std::move(r);
    world_ = rt::makeGameWorld(std::move(cfg));
    world_->log().setQuiet(true);
  }

  eng::World& w() { return *world_; }

  // Draws the frame as it stands now.
  void draw() {
    renderer_->setDrawing(true);
    w().runFrames(1);
    renderer_->setDrawing(false);
  }

  void tap(const std::string& path) {
    eng::GameObject* o = w().find(path);
    ASSERT_NE(o, nullptr) << path;
    rt::test::tapObject(w(), *o);
  }

  // Where the object's picture lies on the screen: its UI rectangle through its canvas, else
  // the drawn rectangles of it and its children through the main camera.
  Box screenBox(const eng::GameObject& o) {
    Box box;
    if (const auto* rect = o.findComponent<eng::RectTransform>(); rect && rect->canvas()) {
      w().events().layout();
      for (const eng::vec3& c : rect->GetWorldCorners()) box.add(rect->canvas()->worldToScreen(c));
      return box;
    }
    const eng::Camera* cam = w().mainCamera();
    if (!cam) return box;
    std::vector<const eng::GameObject*> todo{&o};
    while (!todo.empty()) {
      const eng::GameObject* g = todo.back();
      todo.pop_back();
      if (!g->activeInHierarchy()) continue;
      if (const auto* d = g->findComponent<eng::Drawable>()) {
        const eng::Bounds b = d->bounds();
        box.add(eng::vec2(cam->WorldToScreenPoint(b.center - b.size * 0.5f)));
        box.add(eng::vec2(cam->WorldToScreenPoint(b.center + b.size * 0.5f)));
      }
      for (const eng::Transform* c : g->transform.children()) todo.push_back(&c->gameObject());
    }
    return box;
  }

  // One pixel of the last frame drawn, from the bottom-left corner.
  SDL_Color pixelAt(int x, int y) const { return target_->pixel(x, y); }

  // Every pixel of the box (clipped to the picture), row by row.
  std::vector<SDL_Color> allPixels(const Box& b) const {
    std::vector<SDL_Color> out;
    const int x0 = std::clamp(static_cast<int>(std::floor(b.min.x)), 0, kPictureWidth - 1);
    const int x1 = std::clamp(static_cast<int>(std::ceil(b.max.x)), 0, kPictureWidth - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(b.min.y)), 0, kPictureHeight - 1);
    const int y1 = std::clamp(static_cast<int>(std::ceil(b.max.y)), 0, kPictureHeight - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) out.push_back(target_->pixel(x, y));
    return out;
  }

  // How many pixels of two pictures of one box differ clearly.
  static int differing(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      n += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 40;
    return n;
  }

  // The pixels of a 9 x 9 grid over the middle 60% of a box.
  std::vector<SDL_Color> samples(const Box& b) const {
    std::vector<SDL_Color> out;
    for (int j = 0; j < 9; ++j)
      for (int i = 0; i < 9; ++i) {
        const eng::vec2 p = b.min + (b.max - b.min) * eng::vec2(0.2f + 0.6f * i / 8.0f, 0.2f + 0.6f * j / 8.0f);
        const int x = std::clamp(static_cast<int>(p.x), 0, kPictureWidth - 1), y = std::clamp(static_cast<int>(p.y), 0, kPictureHeight - 1);
        out.push_back(target_->pixel(x, y));
      }
    return out;
  }

  // The share of the object's samples that change when the object is taken away.
  float drawnShare(const std::string& path) {
    eng::GameObject* o = w().find(path);
    if (!o) {
      ADD_FAILURE() << "nothing active at " << path;
      return 0;
    }
    const Box box = screenBox(*o);
    if (box.empty() || box.max.x < 0 || box.max.y < 0 || box.min.x > kPictureWidth || box.min.y > kPictureHeight) {
      ADD_FAILURE() << path << " is not on the screen";
      return 0;
    }
    draw();
    const std::vector<SDL_Color> with = samples(box);
    o->SetActive(false);
    draw();
    const std::vector<SDL_Color> without = samples(box);
    o->SetActive(true);
    int changed = 0;
    for (size_t i = 0; i < with.size(); ++i) {
      const SDL_Color a = with[i], b = without[i];
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
    }
    return static_cast<float>(changed) / static_cast<float>(with.size());
  }

  // Colours of the whole picture, in buckets of 32 levels a channel, every 4 pixels.
  int colourBuckets() const {
    std::set<int> seen;
    for (int y = 0; y < kPictureHeight; y += 4)
      for (int x = 0; x < kPictureWidth; x += 4) {
        const SDL_Color c = target_->pixel(x, y);
        seen.insert((c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32);
      }
    return static_cast<int>(seen.size());
  }

  void expectARealPicture() {
    draw();
    EXPECT_GE(colourBuckets(), 12) << "a picture, not a blank or single-colour screen";
    EXPECT_EQ(w().log().errorCount(), 0) << "every picture found and drawn";
    for (const auto& l : w().log().lines())
      if (l.error) ADD_FAILURE() << l.text;
  }

  void expectDrawn(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) EXPECT_GE(drawnShare(p), 0.3f) << p << " is drawn at its place";
  }

 private:
  std::unique_ptr<eng::OffscreenTarget> target_;  // outlives the world, which draws into it
  eng::SdlRenderer* renderer_ = nullptr;         // owned by the world
  std::unique_ptr<eng::World> world_;
};

}  // namespace rt::test
