#pragma once
// Switches the animators of a list of objects on or off together (the firefighters stop
// their station animations when the drive begins).
#include "engine/world/world.h"

namespace rt {

class AnimatorController : public eng::Script {
  RT_SCRIPT(AnimatorController)
 public:
  eng::List<eng::Ref<eng::GameObject>> Items;

  void Anim(bool check);

  static void Describe(eng::ScriptTypeBuilder<AnimatorController>& t);
};

}  // namespace rt
