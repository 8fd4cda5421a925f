#pragma once
// On the foam spray's particle system: a particle that hits a wash spot (tagged "bubble")
// adds foam to that spot, and the splash effect `OnCol` plays where it landed. Hits on
// anything else are ignored.
#include "engine/fx/particle_system.h"
#include "engine/world/world.h"

namespace rt {

class TempPartiCol : public eng::Script {
  RT_SCRIPT(TempPartiCol)
 public:
  eng::Ref<eng::ParticleSystem> OnCol;  // moved to each spot that is hit and played there

  void OnParticleCollision(eng::GameObject& other) override;

  static void Describe(eng::ScriptTypeBuilder<TempPartiCol>& t);
};

}  // namespace rt
