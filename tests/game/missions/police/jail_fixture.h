#pragma once
// The jail built in code, small: twelve cards (a face and a back each), three badges
// waiting off their spots, the cage, the celebration, the reward, the progress script and
// the back button; with stand-ins for the chase scene and the workshop's driving run, so a
// test can enter the jail from either, as the game does.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/image.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/missions/police/JailBack.h"
#include "game/missions/police/JailProgress.h"
#include "game/missions/police/forEconomy.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/game/menus/menu_kit.h"
#include "tests/support/game_world.h"

namespace rt::test {

inline constexpr int kJailCards = 12;
// Where each badge waits before it flies to its spot (the parent's origin).
inline const eng::vec3 kBadgeStart[3] = {{-1500, 0, 0}, {0, 900, 0}, {1500, 0, 0}};

inline void buildJail(eng::World& w) {
  eng::Camera& cam = addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", cam);
  std::vector<eng::Ref<eng::GameObject>> cards;
  for (int i = 0; i < kJailCards; ++i) {
    eng::Image& card = addImage(w, canvas, "Card" + std::to_string(i), "", {-880.0f + 160 * i, -300}, {140, 200});
    decoration(w, card.gameObject(), "Face", {0, 0}, false);
    decoration(w, card.gameObject(), "Back", {0, 0}, true);
    cards.push_back(card.gameObject().ref());
  }
  std::vector<eng::Ref<eng::GameObject>> badges;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& spot = decoration(w, canvas, "Spot" + std::to_string(i), {-300.0f + 300 * i, 250}, true);
    eng::GameObject& badge = decoration(w, spot, "Badge" + std::to_string(i), {0, 0}, false);
    badge.transform.setLocalPosition(kBadgeStart[i]);
    badges.push_back(badge.ref());
  }
  eng::GameObject& cage = decoration(w, canvas, "Cage", {0, 0}, false);
  eng::GameObject& par = decoration(w, canvas, "Celebration", {0, 0}, false);

  eng::GameObject& jail = w.createObject("Jail");
  forEconomy& reward = jail.AddComponent<forEconomy>();
  reward.cards = cards;
  reward.badges = badges;
  reward.cage = cage.ref();
  reward.par = par.ref();
  jail.AddComponent<JailProgress>();
  JailBack& back = jail.AddComponent<JailBack>();
  back.economy = eng::Ref<forEconomy>(&reward);
  addButton(w, canvas, "BackButton", "", {-835, 415}, {160, 160}).onClick.addBinding(back, "forBack");
}

// A scene that leads into the jail as the chase and the driving run do.
inline void buildElsewhere(eng::World& w) {
  addMainCamera(w);
  addSoundManager(w);
}

struct JailWorld {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  JailWorld() {
    std::vector<eng::SceneEntry> list = listWith({scene::JailScene.index}, buildJail);
    for (eng::SceneEntry& e : list)
      if (e.index == scene::PoliceChase.index || e.index == scene::GamePlay.index) e.build = buildElsewhere;
    gw->setBuildList(std::move(list));
  }

  // Enters the jail from scene `from` with `caught` thieves, as the run manager loads it, and
  // runs the jail's first frame (its start).
  void enterFrom(int from, int caught) {
    ASSERT_TRUE(gw->loadSceneNow(from));
    gw.frames(1);
    gm.Count = caught;
    gw->loadScene(scene::JailScene.name);
    gw.frames(2);
    ASSERT_EQ(gw->activeScene().index, scene::JailScene.index);
    jailStart = gw.events("scene").back().at("t").get<double>();
  }
  void enter(int caught) { enterFrom(scene::PoliceChase.index, caught); }

  forEconomy& reward() { return *object("Jail").GetComponent<forEconomy>(); }
  eng::GameObject& object(const std::string& name) { return objectNamed(gw.world(), name); }
  bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
  bool faceUp(int card) {
    const std::string c = "Canvas/Card" + std::to_string(card);
    return object(c + "/Face").activeSelf() && !object(c + "/Back").activeSelf();
  }
  int faceUpCount() {
    int n = 0;
    for (int i = 0; i < kJailCards; ++i) n += faceUp(i);
    return n;
  }
  // Seconds after the jail's load at which each operation on this clip was traced.
  std::vector<double> timesOf(const std::string& clip) {
    std::vector<double> out;
    for (const auto& j : gw.events("sound"))
      if (j.value("clip", std::string()) == clip) out.push_back(j.at("t").get<double>() - jailStart);
    return out;
  }
  // Seconds after the jail's load at which scene `index` was loaded; -1 when it was not.
  double loadedAt(int index) {
    for (const auto& j : gw.events("scene"))
      if (j.at("index") == index && j.at("t").get<double>() >= jailStart) return j.at("t").get<double>() - jailStart;
    return -1;
  }
  // Runs to `t` seconds after the jail's load.
  void until(double t) { gw.seconds(t - (gw->time().unscaledTime() - jailStart)); }
  int pref(const char* key) { return gw->prefs().GetInt(key); }

  double jailStart = 0;
};

}  // namespace rt::test
