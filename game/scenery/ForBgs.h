#pragma once
// Background chooser: shows the background set that game state `BG` names, one of its two
// variants at random, and rain on every third set-up since the game was launched.
#include "engine/world/world.h"

namespace rt {

class ForBgs : public eng::Script {
  RT_SCRIPT(ForBgs)
 public:
  eng::List<eng::Ref<eng::GameObject>> Bgs;  // background sets, each with at least two children
  eng::Ref<eng::GameObject> Rain;            // the rain effect
  eng::Ref<eng::GameObject> FullBg;          // kept for the scene; not used here

  // Bound in the scene.
  void ForBackgrounds();

  static void Describe(eng::ScriptTypeBuilder<ForBgs>& t);
};

}  // namespace rt
