#pragma once
// Starts the thieves' getaway run (their animators, off in the scene) and, when the scene
// says the run is over, the chase's getaway steps; then it switches itself off.
#include "engine/fx/animator.h"
#include "engine/world/world.h"
#include "game/missions/police/dinoControl.h"

namespace rt {

class AnimController : public eng::Script {
  RT_SCRIPT(AnimController)
 public:
  eng::List<eng::Ref<eng::Animator>> thiefs;  // one per thief
  eng::Ref<dinoControl> d;                     // the chase

  void run();
  void Complete();

  static void Describe(eng::ScriptTypeBuilder<AnimController>& t);
};

}  // namespace rt
