/*
 * Switches on the thieves' animators in run, and in Complete passes control to the chase `d`,
 * calling both its steps before this object goes inactive.
 */
#include "game/missions/police/AnimController.h"

namespace rt {

void AnimController::Describe(eng::ScriptTypeBuilder<AnimController>& t) {
  t.field("thiefs", &AnimController::thiefs);
  t.field("d", &AnimController::d);
  t.method("run", &AnimController::run);
  t.method("Complete", &AnimController::Complete);
}

void AnimController::run() {
  for (const eng::Ref<eng::Animator>& a : thiefs) a->setEnabled(true);
}

void AnimController::Complete() {
  d->dinoMove();
  d->forCarMove();
  gameObject().SetActive(false);
}

}  // namespace rt
