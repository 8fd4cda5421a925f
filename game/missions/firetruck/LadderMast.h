#pragma once
// The cannon's ladder: a repeating picture of rails and rungs that reaches from its foot on
// the truck up to the basket at the ladder's top, however far the basket has gone, so the
// ladder seems to slide out of the truck and back. On the ladder's object, whose origin is
// the foot; the picture (a MeshRenderer with its pivot at the bottom) repeats upwards.
#include "engine/world/world.h"

namespace rt {

class LadderMast : public eng::Script {
  RT_SCRIPT(LadderMast)
 public:
  eng::Ref<eng::GameObject> top;  // the basket the ladder carries
  float rungSpacing = 0.5f;       // one repeat of the picture, in the ladder's own units

  void LateUpdate() override;

  static void Describe(eng::ScriptTypeBuilder<LadderMast>& t);
};

}  // namespace rt
