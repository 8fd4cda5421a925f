#pragma once
// Vehicle selection (index 1) built in code: four stands in the world (child number 3 of
// each is its light, off), a button per vehicle with its lock, hand and panel, the general
// hand and a back button. Every object the script refers to is named after its field. As a
// scene would have them: locks shown; hands, panels and lights hidden.
#include <string>

#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "game/menus/vehicleSelection.h"
#include "tests/game/menus/menu_fixture_kit.h"

namespace rt::test {

inline constexpr int kVehicleSelectionVoiceOver = 34;
inline constexpr float kStandX[] = {-6.0f, -2.0f, 2.0f, 6.0f};
inline constexpr float kStandY = -1.5f;
inline constexpr float kStandZ = 0.25f;  // off the stage plane, so the rise's z = 0 shows

inline void buildVehicleSelection(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  auto& s = w.createObject("VehicleScripts").AddComponent<vehicleSelection>();
  s.x = kVehicleSelectionVoiceOver;

  for (int i = 0; i < 4; ++i) {
    eng::GameObject& stand = w.createObject("stand" + std::to_string(i));
    stand.transform.setLocalPosition({kStandX[i], kStandY, kStandZ});
    for (const char* part : {"base", "vehicle", "shadow"}) w.createObject(part, &stand);
    w.createObject("light", &stand).SetActive(false);
    s.vehicleStands.push_back(stand.ref());
  }

  auto vehicle = [&](const char* name, const char* method, float x) -> eng::GameObject& {
    eng::Button& b = addButton(w, canvas, name, name, {x, -200}, {400, 300});
    b.onClick.addBinding(s, method);
    return b.gameObject();
  };
  eng::GameObject& police = vehicle("PoliceCar", "forCarPolice", -720);
  vehicle("FireTruck", "forFireTruck", -240);
  eng::GameObject& boat = vehicle("Boat", "forBoat", 240);
  eng::GameObject& heli = vehicle("Helicopter", "forHeli", 720);

  s.lockCar = decoration(w, police, "lockCar", {0, 0}, true).ref();
  s.boatLock = decoration(w, boat, "boatLock", {0, 0}, true).ref();
  s.heliLock = decoration(w, heli, "heliLock", {0, 0}, true).ref();
  s.policeHandAss = decoration(w, canvas, "policeHandAss", {-720, 50}, false).ref();
  s.boathandAss = decoration(w, canvas, "boathandAss", {240, 50}, false).ref();
  s.helihandAss = decoration(w, canvas, "helihandAss", {720, 50}, false).ref();
  s.handAsst = decoration(w, canvas, "handAsst", {-240, 50}, false).ref();
  s.UnlockPanel = decoration(w, canvas, "UnlockPanel", {0, 380}, false).ref();
  s.boatPanel = decoration(w, canvas, "boatPanel", {200, 380}, false).ref();
  s.heliPanel = decoration(w, canvas, "heliPanel", {400, 380}, false).ref();

  addButton(w, canvas, "BackButton", "button_back", {-840, 440}, {160, 160}).onClick.addBinding(s, "forBack");
}

inline eng::SceneEntry vehicleSelectionEntry() { return {1, "VehicleSelection", buildVehicleSelection}; }

}  // namespace rt::test
