#include "game/driving/ToInteract.h"

#include "game/core/SoundManager.h"
#include "game/driving/RoadProp.h"

namespace rt {

void ToInteract::Describe(eng::ScriptTypeBuilder<ToInteract>& t) {
  t.field("isdone", &ToInteract::isdone);
  t.field("rb", &ToInteract::rb);
  t.field("car", &ToInteract::car);
  t.field("x", &ToInteract::x);
  t.field("y", &ToInteract::y);
}

void ToInteract::Start() { rb = gameObject().GetComponent<eng::Rigidbody2D>(); }

void ToInteract::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!road_prop::canBeHit(*this, other, isdone)) return;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.woodhit);
  road_prop::knockOff(*this, isdone, rb, car, y);
}

}  // namespace rt
