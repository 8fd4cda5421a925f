#pragma once
// The pulse that acknowledges a choice in the car and level pickers: the chosen item's scale
// goes to `first` over 0.3 s, then to `second` over 0.3 s, and rests at `second` for a last
// 0.3 s tween (in-out quadratic throughout). The item is left at `second`.
#include "engine/world/world.h"

namespace rt::pickers {

inline constexpr float kPulseStep = 0.3f;  // seconds of each of the three tweens

void pulse(eng::GameObject& item, float first, float second);

}  // namespace rt::pickers
