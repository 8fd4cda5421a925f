/*
 * Shows the finish menu when a collider tagged "Player" enters the trigger; other colliders are
 * ignored.
 */
#include "game/driving/FinishTrigger.h"

namespace rt {

void FinishTrigger::Describe(eng::ScriptTypeBuilder<FinishTrigger>& t) { t.field("finishMenu", &FinishTrigger::finishMenu); }

void FinishTrigger::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().CompareTag("Player")) finishMenu->SetActive(true);
}

}  // namespace rt
