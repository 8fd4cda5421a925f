/*
 * Sends the player out of a mission: `loading` is set before the scene change, because the loading
 * scene opens whichever index it holds.
 */
#include "game/core/MissionExit.h"

#include "engine/tween/tween_manager.h"
#include "engine/world/world.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

void leaveForMissionSelection(eng::World& world) {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  GameManager::Instance().loading = scene::MissionSelection.index;
  world.tweens().killAll();
  world.loadScene(scene::Loading.index);
}

}  // namespace rt
