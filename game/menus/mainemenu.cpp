/*
 * Prepares the device on the title screen and then waits for one press: OnPlay locks its button,
 * plays a click and reaches Toload through a short Invoke.
 */
#include "game/menus/mainemenu.h"

#include "engine/platform/os_services.h"
#include "engine/platform/prefs.h"
#include "engine/render/ui/button.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

void mainemenu::Describe(eng::ScriptTypeBuilder<mainemenu>& t) {
  t.field("settingpanel", &mainemenu::settingpanel);
  t.field("playbtn", &mainemenu::playbtn);
  t.method("OnPlay", &mainemenu::OnPlay);
  t.method("Toload", &mainemenu::Toload);
}

void mainemenu::Start() {
  input().multiTouchEnabled = false;
  world().os().setKeepScreenAwake(true);
  world().prefs().SetInt(keys::A1, 1);
}

void mainemenu::OnPlay() {
  // So that a second tap cannot press it again.
  playbtn->GetComponent<eng::Button>()->interactable = false;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  // Leaves the click a tenth of a second before the scene changes; the string has to match the
  // name registered in Describe.
  Invoke("Toload", 0.1f);
}

void mainemenu::Toload() { world().loadScene(scene::ModeSelection.name); }

}  // namespace rt
