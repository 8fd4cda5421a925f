#include "game/menus/Load.h"

#include "engine/platform/prefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"

namespace rt {

void Load::Describe(eng::ScriptTypeBuilder<Load>& t) {
  t.field("car", &Load::car);
  t.field("modes", &Load::modes);
}

void Load::Start() {
  const std::string& active = world().activeScene().name;
  if (active == scene::Assembly.name) {
    car[world().prefs().GetInt(keys::SelectedCar) != 0 ? 1 : 0]->SetActive(true);
  }
  if (active == scene::GamePlay.name && !modes.empty()) {
    // A stored mode that has no content here (an old or damaged store) shows the first
    // mode's, so the road is never left without its sky.
    int mode = world().prefs().GetInt(keys::selectedMode);
    if (mode < 0 || mode >= modes.count()) mode = 0;
    modes[mode]->SetActive(true);
  }
}

}  // namespace rt
