/*
 * Passes one flag to the Animator of every listed object, so each entry must be set and must carry
 * an Animator.
 */
#include "game/missions/firetruck/AnimatorController.h"

#include "engine/fx/animator.h"

namespace rt {

void AnimatorController::Describe(eng::ScriptTypeBuilder<AnimatorController>& t) {
  t.field("Items", &AnimatorController::Items);
  t.method("Anim", &AnimatorController::Anim);
}

void AnimatorController::Anim(bool check) {
  for (const eng::Ref<eng::GameObject>& item : Items) item->GetComponent<eng::Animator>()->setEnabled(check);
}

}  // namespace rt
