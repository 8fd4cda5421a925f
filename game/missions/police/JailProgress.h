#pragma once
// What reaching the jail unlocks. A police chase that reaches the jail opens the boat
// ("lockOpen" = 1); one that started as the bank robbery also opens the jewellery robbery
// ("BankComplete" = 1). Only a jail entered straight from the chase scene counts: the
// workshop's driving run loads the same jail at its end, and that unlocks nothing.
//
// The keys are written on start, before any tap of the jail's first frame, so the back
// button cannot leave before they are stored.
#include "engine/world/world.h"

namespace rt {

class JailProgress : public eng::Script {
  RT_SCRIPT(JailProgress)
 public:
  void Start() override;
};

}  // namespace rt
