#pragma once
// A drum on the road: the car knocks it off with a bang and a burst.
#include "game/driving/RoadProp.h"
#include "engine/fx/particle_system.h"

namespace rt {

class drumInteract : public RoadProp {
  RT_SCRIPT(drumInteract)
 public:
  eng::Ref<eng::ParticleSystem> explosion;  // the burst played when the drum is hit

  static void Describe(eng::ScriptTypeBuilder<drumInteract>& t);

 protected:
  void playHit() override;
};

}  // namespace rt
