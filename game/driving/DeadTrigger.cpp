#include "game/driving/DeadTrigger.h"

namespace rt {

void DeadTrigger::Describe(eng::ScriptTypeBuilder<DeadTrigger>& t) {
  t.field("manager", &DeadTrigger::manager);
  t.field("enter", &DeadTrigger::enter);
}

void DeadTrigger::Start() { manager = eng::Ref<GameManager1>(world().findObjectOfType<GameManager1>()); }

void DeadTrigger::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Ground")) return;
  manager->isDead = true;
  // Every ground contact starts its own sequence, owned by the run manager.
  manager->StartDead();
  enter = true;
}

void DeadTrigger::OnTriggerExit2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Ground")) return;
  manager->isDead = false;
  enter = false;
}

}  // namespace rt
