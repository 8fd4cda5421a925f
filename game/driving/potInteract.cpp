#include "game/driving/potInteract.h"

#include "game/core/SoundManager.h"
#include "game/driving/RoadProp.h"

namespace rt {

void potInteract::Describe(eng::ScriptTypeBuilder<potInteract>& t) {
  t.field("isdone", &potInteract::isdone);
  t.field("rb", &potInteract::rb);
  t.field("car", &potInteract::car);
  t.field("x", &potInteract::x);
  t.field("y", &potInteract::y);
}

void potInteract::Start() { rb = gameObject().GetComponent<eng::Rigidbody2D>(); }

void potInteract::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!road_prop::canBeHit(*this, other, isdone)) return;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.pothit);
  road_prop::knockOff(*this, isdone, rb, car, y);
}

}  // namespace rt
