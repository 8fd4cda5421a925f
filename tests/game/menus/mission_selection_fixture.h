#pragma once
// Mission selection (index 5) built in code: the four mission groups, each with its two
// mission buttons and their locks, looks and hands; the two lock panels; a back button.
// Every object is named after the modeSelectio field that refers to it. As a scene would
// have them: groups and mission buttons hidden, locks shown, looks, hands and panels hidden.
#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "game/menus/modeSelectio.h"
#include "tests/game/menus/menu_fixture_kit.h"

namespace rt::test {

inline constexpr int kMissionSelectionVoiceOver = 33;

inline void buildMissionSelection(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  auto& s = w.createObject("MissionScripts").AddComponent<modeSelectio>();
  s.x = kMissionSelectionVoiceOver;
  for (const char* sky : {"sky_morning", "sky_noon", "sky_evening"}) {
    eng::Material m;
    m.name = sky;
    s.skybox.push_back(m);
  }

  // One vehicle's group: two hidden mission buttons, left and right, bound to `method1` and
  // `method2`.
  auto missionButton = [&](eng::GameObject& grp, const char* name, const char* method, float x) -> eng::GameObject& {
    eng::Button& b = addButton(w, grp, name, name, {x, 0}, {500, 400});
    b.onClick.addBinding(s, method);
    b.gameObject().SetActive(false);
    return b.gameObject();
  };
  auto ref = [](eng::GameObject& o) { return o.ref(); };

  eng::GameObject& police = group(w, canvas, "police", false);
  s.police = ref(police);
  s.policeButton1 = ref(missionButton(police, "policeButton1", "forbankScene", -400));
  eng::GameObject& jew = missionButton(police, "policeButton2", "forJewScene", 400);
  s.policeButton2 = ref(jew);
  s.LockedJew = ref(decoration(w, jew, "LockedJew", {0, 0}, true));
  s.JewSelect = ref(decoration(w, jew, "JewSelect", {0, -100}, false));
  s.forPoliceHand = ref(decoration(w, police, "forPoliceHand", {-400, -250}, false));
  s.jewHand = ref(decoration(w, police, "jewHand", {400, -250}, false));

  eng::GameObject& truck = group(w, canvas, "fireTruck", false);
  s.fireTruck = ref(truck);
  s.truckButton1 = ref(missionButton(truck, "truckButton1", "forhouse", -400));
  eng::GameObject& office = missionButton(truck, "truckButton2", "forOffice", 400);
  s.truckButton2 = ref(office);
  s.LockedSchool = ref(decoration(w, office, "LockedSchool", {0, 0}, true));
  s.schoolSelect = ref(decoration(w, office, "schoolSelect", {0, -100}, false));
  s.forTruckHand = ref(decoration(w, truck, "forTruckHand", {-400, -250}, false));
  s.handForHouse = ref(decoration(w, truck, "handForHouse", {400, -250}, false));

  eng::GameObject& boat = group(w, canvas, "boat", false);
  s.boat = ref(boat);
  s.pony = ref(missionButton(boat, "pony", "forPony", -400));
  eng::GameObject& clean = missionButton(boat, "clean", "forClean", 400);
  s.clean = ref(clean);
  s.cleanLock = ref(decoration(w, clean, "cleanLock", {0, 0}, true));
  s.cleanSelect = ref(decoration(w, clean, "cleanSelect", {0, -100}, false));
  s.rescueHand = ref(decoration(w, boat, "rescueHand", {-400, -250}, false));
  s.cleanHand = ref(decoration(w, boat, "cleanHand", {400, -250}, false));

  eng::GameObject& heli = group(w, canvas, "helliMode", false);
  s.helliMode = ref(heli);
  s.heliFire = ref(missionButton(heli, "heliFire", "forHeliFire", -400));
  eng::GameObject& save = missionButton(heli, "heliSave", "forHeliSaveMan", 400);
  s.heliSave = ref(save);
  s.heliLock = ref(decoration(w, save, "heliLock", {0, 0}, true));
  s.helimanSelect = ref(decoration(w, save, "helimanSelect", {0, -100}, false));
  s.heliFireHand = ref(decoration(w, heli, "heliFireHand", {-400, -250}, false));
  s.heliManHand = ref(decoration(w, heli, "heliManHand", {400, -250}, false));

  s.lockPanel = ref(decoration(w, canvas, "lockPanel", {0, 380}, false));
  s.lockPanelJew = ref(decoration(w, canvas, "lockPanelJew", {300, 380}, false));

  addButton(w, canvas, "BackButton", "button_back", {-840, 440}, {160, 160}).onClick.addBinding(s, "forBack");
}

inline eng::SceneEntry missionSelectionEntry() { return {5, "MissionSelection", buildMissionSelection}; }

}  // namespace rt::test
