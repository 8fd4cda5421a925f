#pragma once
// A hand hint that goes once the child does what it shows: the button it points at calls
// Hide when pressed (the gas pedal's hand, shown when the drive begins).
#include "engine/world/world.h"

namespace rt {

class HintHand : public eng::Script {
  RT_SCRIPT(HintHand)
 public:
  void Hide();

  static void Describe(eng::ScriptTypeBuilder<HintHand>& t);
};

}  // namespace rt
