/*
 * Copies the visibility of `after` onto the hint's children, while Hide switches off the hint
 * object above them, so the two never write the same flag.
 */
#include "game/missions/firetruck/HintHand.h"

namespace rt {

void HintHand::Describe(eng::ScriptTypeBuilder<HintHand>& t) {
  t.field("after", &HintHand::after);
  t.method("Hide", &HintHand::Hide);
}

void HintHand::Update() {
  if (!after) return;
  const bool show = after->activeInHierarchy();
  eng::Transform& me = transform();
  for (int i = 0; i < me.childCount(); ++i) {
    eng::GameObject& hand = me.child(i).gameObject();
    if (hand.activeSelf() != show) hand.SetActive(show);
  }
}

void HintHand::Hide() { gameObject().SetActive(false); }

}  // namespace rt
