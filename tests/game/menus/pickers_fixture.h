#pragma once
// The workshop's pickers built in code, each in place of its shipped scene: the car picker
// (index 3), the level picker (2) and the mode hub (15), with empty stand-ins for the scenes
// they open (the assembly, and courses appended to the build list), so that a test sees the
// scene a picker asks for without playing it. Objects are named after the fields that hold
// them; every button binds as the shipped scenes do: the choice, then the way on.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/menus/pickers/CheckUnlock.h"
#include "game/menus/pickers/LevelSelection.h"
#include "game/menus/pickers/PickerScreen.h"
#include "game/menus/pickers/PickerWayOn.h"
#include "game/menus/pickers/SelectionNew.h"
#include "tests/game/menus/loading_fixture.h"
#include "tests/game/menus/menu_fixture_kit.h"

namespace rt::test {

inline constexpr const char* kPickerHandKey = "pickerFixtureHand";
inline constexpr const char* kPickerBack = "MainMenu";
inline constexpr int kFirstCourse = 21;  // the courses appended to the build list: 21, 22, ...
inline const std::vector<std::string> kFixtureCourses = {"CourseA", "CourseB", "CourseC", "CourseD", "CourseE", "CourseF"};

// The screen's voice (the praise slot's clip), hand and back button, on the scripts' object.
inline PickerScreen& addPickerScreen(eng::World& w, eng::GameObject& scripts, eng::GameObject& canvas,
                                     const SoundManager& sm) {
  auto& ps = scripts.AddComponent<PickerScreen>();
  ps.voice = sm.yay;
  ps.handKey = kPickerHandKey;
  ps.backScene = kPickerBack;
  ps.hand = decoration(w, canvas, "Hand", {0, 300}, false).ref();
  addButton(w, canvas, "BackButton", "button_back", {-840, 440}, {160, 160}).onClick.addBinding(ps, "forBack");
  return ps;
}

// Two cars; each button chooses its car and then goes on through the loading scene.
inline void buildCarPicker(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  const SoundManager& sm = addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  eng::GameObject& scripts = w.createObject("Pickers");
  auto& cars = scripts.AddComponent<SelectionNew>();
  auto& levels = scripts.AddComponent<LevelSelection>();
  levels.previous = false;
  auto& wayOn = scripts.AddComponent<PickerWayOn>();
  wayOn.picker = eng::Ref<LevelSelection>(&levels);
  for (int i = 0; i < 2; ++i) {
    eng::Button& b = addButton(w, canvas, "Car" + std::to_string(i), "car_body", {i == 0 ? -450.f : 450.f, -100}, {500, 300});
    b.onClick.addBinding(cars, "Selected", i);
    b.onClick.addBinding(wayOn, "LoadLevel", std::string(scene::Loading.name));
    cars.Items.push_back(b.gameObject().ref());
  }
  addPickerScreen(w, scripts, canvas, sm);
}

// A level group and a button group per car, three level buttons in each (car c's level i
// passes 3c + i and opens course 3c + i).
inline void buildLevelPicker(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  const SoundManager& sm = addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  eng::GameObject& scripts = w.createObject("Pickers");
  auto& levels = scripts.AddComponent<LevelSelection>();
  auto& wayOn = scripts.AddComponent<PickerWayOn>();
  wayOn.picker = eng::Ref<LevelSelection>(&levels);
  for (int car = 0; car < 2; ++car) {
    levels.Levels.push_back(group(w, canvas, "Levels" + std::to_string(car), false).ref());
    eng::GameObject& row = group(w, canvas, "Buttons" + std::to_string(car), false);
    levels.buttons.push_back(row.ref());
    for (int i = 0; i < 3; ++i) {
      const int item = car * 3 + i;
      eng::Button& b = addButton(w, row, "Level" + std::to_string(item), "level_flat", {(i - 1) * 560.f, -100}, {480, 360});
      b.onClick.addBinding(levels, "Selected", item);
      b.onClick.addBinding(wayOn, "LoadLevel", kFixtureCourses[item]);
      levels.Items.push_back(b.gameObject().ref());
    }
  }
  addPickerScreen(w, scripts, canvas, sm);
}

// One picker slot: holder (wobbles) > slot named `name` > its open look (child 0), its
// locked look (child 1) and its select button, calling LoadMode(`mode`) of `modes`.
inline CheckUnlock& addSlot(eng::World& w, eng::GameObject& parent, const std::string& holder, const std::string& name,
                            eng::vec2 pos, LevelSelection& modes, int mode) {
  eng::GameObject& h = group(w, parent, holder, true);
  eng::GameObject& slot = group(w, h, name, true);
  decoration(w, slot, "OpenLook", pos, false);
  decoration(w, slot, "Wrapped", pos, true);
  eng::Button& select = addButton(w, slot, "Select", "mode_sunset", pos, {420, 315});
  select.onClick.addBinding(modes, "LoadMode", mode);
  auto& c = slot.AddComponent<CheckUnlock>();
  c.select = eng::Ref<eng::Button>(&select);
  return c;
}

// The hub: the first mode always open, the two later ones as slots, the three other games.
inline void buildModeHub(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  const SoundManager& sm = addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  eng::GameObject& scripts = w.createObject("Pickers");
  auto& modes = scripts.AddComponent<LevelSelection>();
  modes.previous = false;
  addButton(w, canvas, "DayMode", "mode_day", {-480, 190}, {420, 315}).onClick.addBinding(modes, "LoadMode", 0);
  addSlot(w, canvas, "SunsetHolder", "FixtureSunset", {0, 190}, modes, 1);
  addSlot(w, canvas, "NightHolder", "FixtureNight", {480, 190}, modes, 2);
  const char* games[][2] = {{"TruckWash", "TruckWash"}, {"ShadowPuzzle", "s"}, {"Drive", "CarSelection"}};
  for (int i = 0; i < 3; ++i)
    addButton(w, canvas, games[i][0], "mode_wash", {(i - 1) * 480.f, -180}, {420, 315})
        .onClick.addBinding(modes, "LoadLevel", std::string(games[i][1]));
  addPickerScreen(w, scripts, canvas, sm);
}

// The game's build list with the three pickers, the loading scene and an empty assembly as
// fixtures, and empty courses appended.
inline std::vector<eng::SceneEntry> pickerBuildList() {
  const eng::SceneBuilder nothing = [](eng::World&) {};
  std::vector<eng::SceneEntry> list = buildListWith({
      {scene::LevelSelection.index, std::string(scene::LevelSelection.name), buildLevelPicker},
      {scene::CarSelection.index, std::string(scene::CarSelection.name), buildCarPicker},
      {scene::ModeSelection.index, std::string(scene::ModeSelection.name), buildModeHub},
      {scene::Assembly.index, std::string(scene::Assembly.name), nothing},
      loadingEntry(),
  });
  for (size_t i = 0; i < kFixtureCourses.size(); ++i)
    list.push_back({kFirstCourse + static_cast<int>(i), kFixtureCourses[i], nothing});
  return list;
}

}  // namespace rt::test
