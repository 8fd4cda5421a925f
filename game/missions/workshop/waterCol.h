#pragma once
// On a foam spot of the car wash: a drop of the water pump's spray (a particle system on an
// object named "WaterPump") washes the spot's foam off and counts it, once: the spot's
// collider goes off with it, so neither the spray nor the pump itself counts it again.
#include "engine/world/world.h"

namespace rt {

class waterCol : public eng::Script {
  RT_SCRIPT(waterCol)
 public:
  void OnParticleCollision(eng::GameObject& other) override;

  static void Describe(eng::ScriptTypeBuilder<waterCol>&) {}
};

}  // namespace rt
