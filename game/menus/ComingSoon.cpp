/*
 * Speaks one delayed line if a voice is set, and leads back by scene name, either directly or
 * through a scene in between that is told its target by index.
 */
#include "game/menus/ComingSoon.h"

#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace rt {

void ComingSoon::Describe(eng::ScriptTypeBuilder<ComingSoon>& t) {
  t.field("backScene", &ComingSoon::backScene);
  t.field("throughScene", &ComingSoon::throughScene);
  t.field("voice", &ComingSoon::voice);
  t.field("voiceDelay", &ComingSoon::voiceDelay);
  t.method("forBack", &ComingSoon::forBack);
  t.method("forVoice", &ComingSoon::forVoice);
}

void ComingSoon::Start() {
  if (voice) Invoke("forVoice", voiceDelay);
}

void ComingSoon::forVoice() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(voice);
}

void ComingSoon::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  world().tweens().killAll();
  if (throughScene.empty()) {
    world().loadScene(backScene);
    return;
  }
  // The scene in between reads an index from `loading`, so the name is looked up in the build list
  // first. An unknown name falls out of the loop, is logged, and the player stays in this scene.
  for (const eng::SceneEntry& e : world().buildList()) {
    if (e.name != backScene) continue;
    GameManager::Instance().loading = e.index;
    world().loadScene(throughScene);
    return;
  }
  log().error("ComingSoon: no scene named \"" + backScene + "\" to go back to");
}

}  // namespace rt
