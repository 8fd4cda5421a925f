#include "game/menus/Load.h"

#include "engine/platform/prefs.h"
#include "game/core/PrefKeys.h"

namespace rt {

void Load::Describe(eng::ScriptTypeBuilder<Load>& t) {
  t.field("car", &Load::car);
  t.field("modes", &Load::modes);
}

void Load::Start() {
  const std::string& scene = world().activeScene().name;
  if (scene == "Assembly") {
    car[world().prefs().GetInt(keys::SelectedCar) != 0 ? 1 : 0]->SetActive(true);
  }
  if (scene == "GamePlay") {
    modes[world().prefs().GetInt(keys::selectedMode)]->SetActive(true);
  }
}

}  // namespace rt
