#pragma once
// Removes its object one second (game time) after it starts.
#include "engine/world/world.h"

namespace rt {

class ToDestroy : public eng::Script {
  RT_SCRIPT(ToDestroy)
 public:
  static constexpr float kLifetime = 1;  // seconds

  void Start() override;
};

}  // namespace rt
