#pragma once
// Title scene: plays the title sounds shortly after the scene starts, and its play button
// leads to vehicle selection.
#include "engine/world/world.h"
#include "engine/render/ui/button.h"

namespace rt {

class particleControl : public eng::Script {
  RT_SCRIPT(particleControl)
 public:
  eng::Ref<eng::GameObject> moneyParticles;  // a particle effect, shown by an animation event
  eng::Ref<eng::Button> play;            // the play button (for the scene; not used here)

  void Start() override;
  void playButton();
  void forLevel();
  void Play();
  void forParticles();

  static void Describe(eng::ScriptTypeBuilder<particleControl>& t);
};

}  // namespace rt
