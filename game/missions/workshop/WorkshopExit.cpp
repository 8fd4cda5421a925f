/*
 * Start queues the spoken line only when a clip is set, while forBack quiets the running game
 * before it asks for the next scene.
 */
#include "game/missions/workshop/WorkshopExit.h"

#include "engine/tween/tween_manager.h"
#include "game/core/SoundManager.h"

namespace rt {

void WorkshopExit::Describe(eng::ScriptTypeBuilder<WorkshopExit>& t) {
  t.field("backScene", &WorkshopExit::backScene);
  t.field("say", &WorkshopExit::say);
  t.field("sayDelay", &WorkshopExit::sayDelay);
  t.method("forBack", &WorkshopExit::forBack);
  t.method("forSay", &WorkshopExit::forSay);
}

void WorkshopExit::Start() {
  if (say) Invoke("forSay", sayDelay);
}

void WorkshopExit::forSay() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(say);
}

void WorkshopExit::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  sm.StopLoop();
  sm.StopLoop2();
  sm.StopLoop3();
  // This empties the world's shared tween manager, so tweens started by other objects end too.
  world().tweens().killAll();
  world().loadScene(backScene);
}

}  // namespace rt
