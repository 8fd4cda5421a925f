/*
 * Supplies the wood sound for the hit that RoadProp detects and carries out.
 */
#include "game/driving/ToInteract.h"

#include "game/core/SoundManager.h"

namespace rt {

void ToInteract::Describe(eng::ScriptTypeBuilder<ToInteract>& t) {
  describeShared(t);
}

void ToInteract::playHit() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.woodhit);
}

}  // namespace rt
