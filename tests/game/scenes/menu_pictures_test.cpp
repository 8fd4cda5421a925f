// The menu scenes as a child sees them: the title, the vehicle stands, the missions of the
// fire truck and the loading scene, reached by tapping through the game and drawn offscreen
// with the shipped pictures. Each frame is a real picture (many colours, every picture
// found), and every key object is drawn where the object is: taking the object away
// changes the pixels at its place on the screen, which then show what is behind it (the
// sky or the background picture).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/sdl/offscreen_target.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/rect_transform.h"
#include "game/game.h"
#include "tests/support/pointer.h"

namespace {

using eng::vec2;
using eng::vec3;

constexpr int kWidth = 640, kHeight = 360;
constexpr int kTitle = 0, kVehicles = 1, kMissions = 5, kLoading = 7;

// A screen rectangle in pixels, origin bottom-left.
struct Box {
  vec2 min{1e9f}, max{-1e9f};
  void add(vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

class MenuPictures : public ::testing::Test {
 protected:
  MenuPictures() : target_(std::make_unique<eng::OffscreenTarget>(kWidth, kHeight)) {
    rt::resetApplicationState();
    eng::WorldConfig cfg;
    cfg.seed = 1;
    cfg.screenSize = {kWidth, kHeight};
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
      for (const vec3& c : rect->GetWorldCorners()) box.add(rect->canvas()->worldToScreen(c));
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
        box.add(vec2(cam->WorldToScreenPoint(b.center - b.size * 0.5f)));
        box.add(vec2(cam->WorldToScreenPoint(b.center + b.size * 0.5f)));
      }
      for (const eng::Transform* c : g->transform.children()) todo.push_back(&c->gameObject());
    }
    return box;
  }

  // The pixels of a 9 x 9 grid over the middle 60% of a box.
  std::vector<SDL_Color> samples(const Box& b) const {
    std::vector<SDL_Color> out;
    for (int j = 0; j < 9; ++j)
      for (int i = 0; i < 9; ++i) {
        const vec2 p = b.min + (b.max - b.min) * vec2(0.2f + 0.6f * i / 8.0f, 0.2f + 0.6f * j / 8.0f);
        const int x = std::clamp(static_cast<int>(p.x), 0, kWidth - 1), y = std::clamp(static_cast<int>(p.y), 0, kHeight - 1);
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
    if (box.empty() || box.max.x < 0 || box.max.y < 0 || box.min.x > kWidth || box.min.y > kHeight) {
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
    for (int y = 0; y < kHeight; y += 4)
      for (int x = 0; x < kWidth; x += 4) {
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

  // Title, play, the vehicle stands.
  void toVehicles() {
    ASSERT_TRUE(w().loadSceneNow(kTitle));
    w().runFrames(2);
    tap("Canvas/PlayButton");
    w().runSeconds(1.2);
    ASSERT_EQ(w().activeScene().index, kVehicles);
    w().runFrames(1);
  }

 private:
  std::unique_ptr<eng::OffscreenTarget> target_;  // outlives the world, which draws into it
  eng::SdlRenderer* renderer_ = nullptr;         // owned by the world
  std::unique_ptr<eng::World> world_;
};

TEST_F(MenuPictures, TheTitle) {
  ASSERT_TRUE(w().loadSceneNow(kTitle));
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/Logo", "Canvas/PlayButton", "Canvas/WorkshopButton", "Canvas/ExitButton", "Canvas/RateButton",
               "Canvas/MoreGamesButton", "Canvas/PrivacyButton", "Canvas/Settings/SettingsButton"});
}

TEST_F(MenuPictures, TheVehicleStandsWithTheirLocks) {
  toVehicles();
  expectARealPicture();
  expectDrawn({"FireTruckStand/Vehicle", "PoliceStand/Vehicle", "BoatStand/Vehicle", "HeliStand/Vehicle",
               "PoliceStand/Vehicle/Lock", "BoatStand/Vehicle/Lock", "HeliStand/Vehicle/Lock", "FireTruckStand/Base",
               "Canvas/BackButton"});
}

TEST_F(MenuPictures, TheFireTrucksMissionsAndTheLoadingSceneOnTheWay) {
  toVehicles();
  tap("FireTruckStand/Vehicle");
  // The loading scene comes between the two menus.
  for (int i = 0; i < 240 && w().activeScene().index != kLoading; ++i) w().runFrames(1);
  ASSERT_EQ(w().activeScene().index, kLoading);
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/Wheel"});

  for (int i = 0; i < 600 && w().activeScene().index != kMissions; ++i) w().runFrames(1);
  ASSERT_EQ(w().activeScene().index, kMissions);
  w().runFrames(2);
  expectARealPicture();
  expectDrawn({"Canvas/fireTruck/truckButton1", "Canvas/fireTruck/truckButton2",
               "Canvas/fireTruck/truckButton2/LockedSchool", "Canvas/BackButton", "Canvas/Settings/SettingsButton"});
}

}  // namespace
