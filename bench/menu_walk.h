#pragma once
// Tapping through the shipped menus as a child would, for the benchmarks that need the game
// in a given menu: frames on the headless clock, taps through the pointer.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/world/world.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "engine/render/screen_point.h"
#include "game/game.h"

namespace rt::bench {

inline constexpr int kTitle = 0, kVehicles = 1, kMissions = 5, kLoading = 7;

// A fresh game world drawing through `renderer` on a screen of `screen` pixels, quiet, with
// the seed the benchmarks share. An advert card that comes up on the way (the settings
// panel's second opening) is drawn and goes by itself, so a walk's taps reach the game.
inline std::unique_ptr<eng::World> makeMenuWorld(std::unique_ptr<eng::Renderer> renderer, eng::vec2 screen) {
  rt::resetApplicationState();
  eng::WorldConfig cfg;
  cfg.seed = 1;
  cfg.screenSize = screen;
  cfg.renderer = std::move(renderer);
  auto ads = std::make_unique<eng::StandInAds>();
  ads->setCardCloser(eng::StandInAds::CardCloser::Itself);
  cfg.ads = std::move(ads);
  auto world = rt::makeGameWorld(std::move(cfg));
  world->log().setQuiet(true);
  return world;
}

struct MenuWalk {
  eng::World& w;
  // Runs after every frame (a window's benchmark waits there for the frame to be finished,
  // as a paced window does).
  std::function<void()> afterFrame = {};

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.frame(eng::World::kHeadlessDt);
      if (afterFrame) afterFrame();
    }
  }

  void tap(const std::string& path) {
    eng::GameObject* o = w.find(path);
    if (!o) throw std::runtime_error("nothing active at " + path);
    const eng::vec2 p = eng::screenPointOf(w, *o);
    w.input().queuePointer(eng::PointerAction::Down, p);
    frames(1);
    w.input().queuePointer(eng::PointerAction::Up, p);
    frames(1);
  }

  // Runs frames until the scene is the running one (at most 10 s), then two more.
  void waitFor(int scene) {
    for (int i = 0; i < 60 * 10 && w.activeScene().index != scene; ++i) frames(1);
    if (w.activeScene().index != scene) throw std::runtime_error("scene " + std::to_string(scene) + " never came");
    frames(2);
  }

  void openSettings() {
    tap("Canvas/Settings/SettingsButton");
    frames(30);  // the panel's opening tween
  }
  void closeSettings() {
    tap("Canvas/Settings/Panel/Board/CloseButton");
    frames(10);
  }

  // From the start of the game to `scene` (the title, the vehicle stands, the loading scene
  // on the way to the missions, the fire truck's missions), visiting the menus before it and
  // opening and closing the settings panel of each.
  void to(int scene) {
    w.loadSceneNow(kTitle);
    frames(30);
    if (scene == kTitle) return;
    openSettings();
    closeSettings();
    tap("Canvas/PlayButton");
    waitFor(kVehicles);
    frames(30);
    if (scene == kVehicles) return;
    openSettings();
    closeSettings();
    tap("FireTruckStand/Vehicle");
    waitFor(kLoading);
    if (scene == kLoading) return;
    waitFor(kMissions);
    frames(30);
  }
};

}  // namespace rt::bench
