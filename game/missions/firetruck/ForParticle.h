#pragma once
// The fire truck's water cannon, on its nozzle. A press on the floor that is on fire turns
// the nozzle towards the finger and starts the jet; letting go stops it. Every press plays
// the shower sound and hides the hand hint at the building. While the game is paused
// (`ForPause`) neither presses nor releases are handled.
#include "engine/world/world.h"
#include "engine/fx/particle_system.h"

namespace rt {

class ForParticle : public eng::Script {
  RT_SCRIPT(ForParticle)
 public:
  eng::Ref<eng::GameObject> cannon;     // the floor the jet may be aimed at (its box collider)
  eng::Ref<eng::ParticleSystem> water;  // the jet
  eng::Ref<eng::GameObject> handlevel1; // hand hint at the building

  void Update() override;

  static void Describe(eng::ScriptTypeBuilder<ForParticle>& t);

 private:
  void press();
};

}  // namespace rt
