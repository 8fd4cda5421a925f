/*
 * Runs a timed scene around one swimming fish. Start() sets the endless swim going and arms two
 * independent timers, one for the voice line and one for forTransition(), which in turn arms
 * forLoadScene(). The swim has no part in the timing: the next scene loads 12 + 1.2 = 13.2 s after
 * the start, wherever the fish is.
 */
#include "game/missions/boat/fishMoveSad.h"

#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/MissionExit.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/boat/fishControl.h"

namespace rt {

namespace {
constexpr int kVoiceSadRiver = 14;  // assets/sounds/voice_lines.json
}

void fishMoveSad::Describe(eng::ScriptTypeBuilder<fishMoveSad>& t) {
  t.field("isFish", &fishMoveSad::isFish);
  t.field("duration", &fishMoveSad::duration);
  t.field("pos", &fishMoveSad::pos);
  t.field("cav", &fishMoveSad::cav);
  t.method("forTransition", &fishMoveSad::forTransition);
  t.method("forLoadScene", &fishMoveSad::forLoadScene);
  t.method("fordelaySound", &fishMoveSad::fordelaySound);
  t.method("forBack", &fishMoveSad::forBack);
}

void fishMoveSad::Start() {
  pos = transform().position();
  StartCoroutine(swimBackAndForth(transform(), pos, isFish ? kRightEnd : kLeftEnd, duration));
  Invoke("forTransition", 12);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayLoop(sm.riverwater);
  Invoke("fordelaySound", 2);
}

void fishMoveSad::fordelaySound() { SoundManager::instance->forVoiceOvers(kVoiceSadRiver); }

void fishMoveSad::forTransition() {
  if (cav) cav->SetActive(true);
  Invoke("forLoadScene", 1.2f);
}

void fishMoveSad::forLoadScene() {
  // The swim loop never finishes by itself; killing its tween ends it before the scene is
  // replaced.
  world().tweens().killAll();
  world().loadScene(scene::RiverPicking.index);
}

}  // namespace rt

namespace rt {

void fishMoveSad::forBack() { leaveForMissionSelection(world()); }

}  // namespace rt
