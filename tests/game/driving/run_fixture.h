#pragma once
// A driving-run scene for the run manager and the pickups: the HUD texts and distance bar,
// the award pop-up with its animator, the win and lost menus, a sound manager and the car
// (tagged "Player", a floating body moved by the test). It stands in for the chase scene;
// "JailScene" can be left out of the scene list so that a run goes on past x = 400.
#include <memory>

#include "engine/fx/animator.h"
#include "engine/fx/animator_controller.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/driving/GameManager1.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_kit.h"
#include "tests/support/game_world.h"

namespace rt::test {

constexpr int kRunScene = 4;    // "PoliceChase"
constexpr int kJailScene = 18;  // "JailScene"

inline void buildRunScene(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  eng::Text& distance = addText(w, canvas, "Distance", {0, 400});
  eng::Text& coins = addText(w, canvas, "Coins", {600, 400});
  eng::Text& record = addText(w, canvas, "LastRecord", {-600, 400});
  eng::Slider& bar = addSlider(w, canvas, "DistanceBar", {0, 300});
  eng::GameObject& box = w.createObject("AwardBox", &canvas);
  eng::Text& award = addText(w, box, "AwardText", {0, 0});
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->parameters.push_back({"Award", eng::ParameterType::Bool, 0});
  controller->states.push_back({"Idle", {}, 1});
  eng::Animator& anim = box.AddComponent<eng::Animator>();
  anim.setController(controller);
  box.SetActive(false);
  eng::GameObject& win = w.createObject("YouWin", &canvas);
  win.SetActive(false);
  eng::GameObject& lost = w.createObject("YouLost", &canvas);
  lost.SetActive(false);

  eng::GameObject& car = w.createObject("Car");
  car.tag = "Player";
  car.AddComponent<eng::Rigidbody2D>().setGravityScale(0);

  GameManager1& m = w.createObject("RunManager").AddComponent<GameManager1>();
  m.DistanceTXT = eng::Ref<eng::Text>(&distance);
  m.CoinTXT = eng::Ref<eng::Text>(&coins);
  m.LastRecord = eng::Ref<eng::Text>(&record);
  m.DitanceSlider = eng::Ref<eng::Slider>(&bar);
  m.coinAwardedBox = box.ref();
  m.awardedText = eng::Ref<eng::Text>(&award);
  m.awardAnimator = eng::Ref<eng::Animator>(&anim);
  m.youWinMenu = win.ref();
  m.youLostMenu = lost.ref();
  m.levelLength = 4500;
}

struct RunScene {
  GameWorld gw;

  // withJail false leaves "JailScene" out of the list, so the run goes on past x = 400.
  explicit RunScene(bool withJail = true) {
    std::vector<eng::SceneEntry> list = listWith({kRunScene}, buildRunScene);
    std::vector<eng::SceneEntry> kept;
    for (eng::SceneEntry& e : list) {
      if (e.index != kRunScene) e.build = [](eng::World& w) { addMainCamera(w); };
      if (withJail || e.index != kJailScene) kept.push_back(std::move(e));
    }
    gw->setBuildList(std::move(kept));
  }
  // Loads the run with the car at x (and the preference store as the test set it).
  void start(float x) {
    if (!gw->loadSceneNow(kRunScene)) throw std::runtime_error("no run scene");
    setX(x);
  }
  void setX(float x) { gw->find("Car")->transform.setLocalPosition({x, 0, 0}); }
  GameManager1& run() { return *gw->find("RunManager")->GetComponent<GameManager1>(); }
  std::string text(const char* path) { return gw->findAny(path)->GetComponent<eng::Text>()->text; }
  bool shown(const char* path) { return gw->findAny(path)->activeSelf(); }
  bool award() { return gw->findAny("Canvas/AwardBox")->GetComponent<eng::Animator>()->GetBool("Award"); }
};

}  // namespace rt::test
