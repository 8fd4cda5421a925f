/*
 * Chains three scale tweens, each started by the completion of the one before.
 */
#include "game/menus/pickers/ChoicePulse.h"

#include "engine/tween/tweens.h"

namespace rt::pickers {

void pulse(eng::GameObject& item, float first, float second) {
  // The callbacks hold this reference and test it, because the item may be destroyed before a 0.3
  // s step ends.
  eng::Ref<eng::GameObject> target = item.ref();
  eng::DOScale(item.transform, first, kPulseStep).SetEase(eng::Ease::InOutQuad).OnComplete([target, second] {
    if (!target) return;
    eng::DOScale(target->transform, second, kPulseStep).SetEase(eng::Ease::InOutQuad).OnComplete([target, second] {
      if (!target) return;
      eng::DOScale(target->transform, second, kPulseStep).SetEase(eng::Ease::InOutQuad);
    });
  });
}

}  // namespace rt::pickers
