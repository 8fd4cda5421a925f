/*
 * Supplies the pot sound for RoadProp's hit, through PlayEffect2 where the other props use
 * PlayEffect.
 */
#include "game/driving/potInteract.h"

#include "game/core/SoundManager.h"

namespace rt {

void potInteract::Describe(eng::ScriptTypeBuilder<potInteract>& t) {
  describeShared(t);
}

void potInteract::playHit() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.pothit);
}

}  // namespace rt
