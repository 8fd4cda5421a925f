/*
 * Switches a set of tyres between rolling and rest; each tyre's animator and its endless scale
 * tween are separate, so each has to be stopped on its own.
 */
#include "game/missions/firetruck/TruckControl.h"

#include "engine/fx/animator.h"
#include "engine/tween/tweens.h"

namespace rt {

namespace {
constexpr float kSquashSeconds = 0.5f;
constexpr float kSquashLow = 0.98f;
}  // namespace

void TruckControl::Describe(eng::ScriptTypeBuilder<TruckControl>& t) {
  t.field("Tyres", &TruckControl::Tyres);
  t.method("ForScale", &TruckControl::ForScale);
}

void TruckControl::AnimationControlTyre(bool Active, int x) {
  if (Active) {
    for (const eng::Ref<eng::GameObject>& tyre : Tyres) {
      eng::Ref<eng::Animator> a = tyre->GetComponent<eng::Animator>();
      a->setEnabled(true);
      if (x == -1) a->Play("tyreback");
      if (x == 1) a->Play("tyreforward");
    }
    ForScale();
    return;
  }
  for (const eng::Ref<eng::GameObject>& tyre : Tyres) tyre->GetComponent<eng::Animator>()->setEnabled(false);
  for (const eng::Ref<eng::GameObject>& tyre : Tyres) {
    // The tween has no end of its own, so it is killed before the reset; left running, it would
    // write Y again.
    eng::DOKill(tyre->transform);
    tyre->transform.setLocalScale(eng::vec3(1.0f));
  }
}

void TruckControl::ForScale() {
  for (const eng::Ref<eng::GameObject>& tyre : Tyres) {
    const float r = world().random().range(kSquashLow, 1.0f);
    // Restart jumps back to the starting scale every 0.5 s: from 1 with r = 0.99, Y sinks to 0.99,
    // then begins again at 1.
    eng::DOScaleY(tyre->transform, r, kSquashSeconds).SetLoops(-1, eng::LoopType::Restart);
  }
}

}  // namespace rt
