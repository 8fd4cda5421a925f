#pragma once
// Small robbery scenes built in code and played as the robbery scene (the chase's index):
// animated figures, hidden effects, a main camera and the sound manager. Helpers read the
// objects by name and step the clock one frame at a time to find when something happened.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/fx/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/game/menus/menu_kit.h"
#include "tests/support/game_world.h"

namespace rt::test {

// An animator controller whose states each loop a small sway of their object.
inline eng::AnimatorControllerRef swayController(const std::vector<std::string>& states) {
  auto c = std::make_shared<eng::AnimatorController>();
  for (const std::string& name : states) {
    eng::AnimatorState s;
    s.name = name;
    eng::AnimationTrack sway{"", eng::TrackProperty::LocalRotation, {}};
    sway.keys = {{0, {0, 0, 0, 0}, {}}, {1, {0, 0, 5, 0}, {}}};
    s.clip.tracks.push_back(sway);
    c->states.push_back(s);
  }
  return c;
}

// An object with an animator playing "idle" (or the given states), enabled or frozen.
inline eng::GameObject& animated(eng::World& w, const std::string& name, eng::GameObject* parent, bool enabled,
                                 const std::vector<std::string>& states = {"idle"}) {
  eng::GameObject& o = w.createObject(name, parent);
  o.AddComponent<eng::Animator>().setController(swayController(states));
  o.GetComponent<eng::Animator>()->setEnabled(enabled);
  return o;
}

inline eng::GameObject& hiddenObject(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr) {
  eng::GameObject& o = w.createObject(name, parent);
  o.SetActive(false);
  return o;
}

// A white backdrop sprite (the one that fades to black).
inline eng::GameObject& backdrop(eng::World& w, const std::string& name, eng::GameObject* parent) {
  eng::GameObject& o = w.createObject(name, parent);
  o.AddComponent<eng::SpriteRenderer>();
  return o;
}

struct RobberyWorld {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  // Plays `build` as the robbery scene, loaded now; returns the game time of the load.
  double open(const eng::SceneBuilder& build) {
    gw->setBuildList(listWith({scene::PoliceChase.index}, build));
    EXPECT_TRUE(gw->loadSceneNow(scene::PoliceChase.index));
    return now();
  }
  double now() { return gw->time().time(); }
  eng::GameObject& object(const std::string& name) { return objectNamed(gw.world(), name); }
  bool shown(const std::string& name) { return object(name).activeSelf(); }
  bool animating(const std::string& name) { return object(name).GetComponent<eng::Animator>()->enabled(); }
  eng::Camera& camera() { return *gw->mainCamera(); }

  // Steps one frame at a time until `happened` holds; the game time then, or -1 when it
  // did not happen within `limit` seconds.
  double when(const std::function<bool()>& happened, double limit) {
    const double end = now() + limit;
    while (now() < end) {
      gw.frames(1);
      if (happened()) return now();
    }
    return -1;
  }
  // Game times (the trace's "t") of every sound operation with this clip.
  std::vector<double> soundTimes(const std::string& clip) {
    std::vector<double> out;
    for (const auto& j : gw.events("sound"))
      if (j.value("clip", std::string()) == clip) out.push_back(j.at("t").get<double>());
    return out;
  }
};

}  // namespace rt::test
