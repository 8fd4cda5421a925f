#pragma once
// A hand hint that goes once the child does what it shows: the button it points at calls
// Hide when pressed (the gas pedal's hand, shown when the drive begins). With `after` set, the
// hand (the hint's children) shows only while that object shows, so that it does not point at
// the gas while something else is the child's next step (the police chase's first thief,
// before whose catch the distance bar is hidden).
#include "engine/world/world.h"

namespace rt {

class HintHand : public eng::Script {
  RT_SCRIPT(HintHand)
 public:
  eng::Ref<eng::GameObject> after;  // optional: the hand waits until this shows

  void Start() override { Update(); }
  void Update() override;
  void Hide();

  static void Describe(eng::ScriptTypeBuilder<HintHand>& t);
};

}  // namespace rt
