#pragma once
// A trigger that notes in game state (`stopCar`) that a car met a stop marker.
#include "engine/world/world.h"
#include "engine/physics/collider_2d.h"

namespace rt {

class stopCar : public eng::Script {
  RT_SCRIPT(stopCar)
 public:
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace rt
