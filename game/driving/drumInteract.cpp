#include "game/driving/drumInteract.h"

#include "game/core/SoundManager.h"
#include "game/driving/RoadProp.h"

namespace rt {

void drumInteract::Describe(eng::ScriptTypeBuilder<drumInteract>& t) {
  t.field("isdone", &drumInteract::isdone);
  t.field("rb", &drumInteract::rb);
  t.field("car", &drumInteract::car);
  t.field("x", &drumInteract::x);
  t.field("y", &drumInteract::y);
  t.field("explosion", &drumInteract::explosion);
}

void drumInteract::Start() { rb = gameObject().GetComponent<eng::Rigidbody2D>(); }

void drumInteract::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!road_prop::canBeHit(*this, other, isdone)) return;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.drumhit);
  explosion->Play();
  road_prop::knockOff(*this, isdone, rb, car, y);
}

}  // namespace rt
