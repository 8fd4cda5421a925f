/*
 * Supplies the drum sound and the particle burst for RoadProp's hit; `explosion` must be assigned
 * in the scene.
 */
#include "game/driving/drumInteract.h"

#include "game/core/SoundManager.h"

namespace rt {

void drumInteract::Describe(eng::ScriptTypeBuilder<drumInteract>& t) {
  describeShared(t);
  t.field("explosion", &drumInteract::explosion);
}

void drumInteract::playHit() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.drumhit);
  explosion->Play();
}

}  // namespace rt
