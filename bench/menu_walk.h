#pragma once
// Tapping through the shipped menus as a child would, for the benchmarks that need the game
// in a given menu: frames on the headless clock, taps through the pointer.
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/render/screen_point.h"

namespace rt::bench {

inline constexpr int kTitle = 0, kVehicles = 1, kMissions = 5, kLoading = 7;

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
