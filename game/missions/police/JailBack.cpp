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

void JailBack::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  GameManager::Instance().loading = scene::MissionSelection.index;
  world().tweens().killAll();
  world().loadScene(scene::Loading.index);
  economy->CancelInvoke();
}

}  // namespace rt
