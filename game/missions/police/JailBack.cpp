#include "game/missions/police/JailBack.h"

#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

void JailBack::Describe(eng::ScriptTypeBuilder<JailBack>& t) {
  t.field("economy", &JailBack::economy);
  t.method("forBack", &JailBack::forBack);
}

// Back leads where the child came from: after a police chase to the police missions, through
// the loading scene as every mission change does; after one of the workshop's drives (which
// also end in this jail, with no mission chosen) to the title, as a drive's own menu does.
void JailBack::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  world().tweens().killAll();
  if (isWorkshopDrive(world().previousScene().index)) {
    world().loadScene(scene::MainMenu.index);
  } else {
    GameManager::Instance().loading = scene::MissionSelection.index;
    world().loadScene(scene::Loading.index);
  }
  economy->CancelInvoke();
}

}  // namespace rt
