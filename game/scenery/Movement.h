#pragma once
// Drifts its object left at 6 units a second towards x = -16 (keeping its height) and
// removes it once it is past x = -15.
#include "engine/world/world.h"

namespace rt {

class Movement : public eng::Script {
  RT_SCRIPT(Movement)
 public:
  static constexpr float kSpeed = 6;         // units per second
  static constexpr float kRemoveBelowX = -15;
  static constexpr float kGoalX = -16;

  void Update() override;
};

}  // namespace rt
