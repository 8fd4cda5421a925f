/*
 * Repeats a linear swim along x, jumping back to the recorded start after each one; fishMoveSad
 * drives its fish with the same routine.
 */
#include "game/missions/boat/fishControl.h"

#include "engine/tween/tweens.h"

namespace rt {

void fishControl::Describe(eng::ScriptTypeBuilder<fishControl>& t) {
  t.field("isFish", &fishControl::isFish);
  t.field("duration", &fishControl::duration);
  t.field("pos", &fishControl::pos);
}

// The transform is held by reference across frames, so it has to outlive the routine.
eng::Routine swimBackAndForth(eng::Transform& t, eng::vec3 start, float end, float duration) {
  for (;;) {
    co_await eng::DOMoveX(t, end, duration).SetEase(eng::Ease::Linear);
    t.setPosition(start);
    // A swim of no length must not spin within one frame.
    if (duration <= 0) co_await eng::NextFrame();
  }
}

void fishControl::Start() {
  pos = transform().position();
  StartCoroutine(swimBackAndForth(transform(), pos, isFish ? kRightEnd : kLeftEnd, duration));
}

}  // namespace rt
