#include "game/driving/DeadTrigger.h"

#include <algorithm>

namespace rt {

void DeadTrigger::Describe(eng::ScriptTypeBuilder<DeadTrigger>& t) {
  t.field("manager", &DeadTrigger::manager);
  t.field("enter", &DeadTrigger::enter);
}

void DeadTrigger::Start() { manager = eng::Ref<GameManager1>(world().findObjectOfType<GameManager1>()); }

// While the roof is switched off it hears no contacts; they are told afresh when it is back.
void DeadTrigger::OnDisable() { touching.clear(); }

void DeadTrigger::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Ground")) return;
  std::erase_if(touching, [](const eng::Ref<eng::Collider2D>& c) { return !c; });
  if (std::find(touching.begin(), touching.end(), eng::Ref<eng::Collider2D>(&other)) == touching.end())
    touching.emplace_back(&other);
  manager->isDead = true;
  // Every ground contact starts its own sequence, owned by the run manager.
  manager->StartDead();
  enter = true;
}

void DeadTrigger::OnTriggerExit2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Ground")) return;
  std::erase_if(touching, [&](const eng::Ref<eng::Collider2D>& c) { return !c || c.get() == &other; });
  if (!touching.empty()) return;  // still on another piece of the ground
  manager->isDead = false;
  enter = false;
}

}  // namespace rt
