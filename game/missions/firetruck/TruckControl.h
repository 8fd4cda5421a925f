#pragma once
// A vehicle's tyre rig: starts and stops the tyres' rolling animations ("tyreforward",
// "tyreback") and a small endless squash of each tyre.
#include "engine/world/world.h"

namespace rt {

class TruckControl : public eng::Script {
  RT_SCRIPT(TruckControl)
 public:
  eng::List<eng::Ref<eng::GameObject>> Tyres;

  // Active: every tyre's animator on, rolling back for x = -1 and forward for x = 1 (other
  // values only switch it on), then the squash. Not active: animators off, the squash killed
  // and the scale back to 1.
  void AnimationControlTyre(bool Active, int x);
  void ForScale();  // the squash alone: each tyre's Y scale loops to a value in [0.98, 1]

  static void Describe(eng::ScriptTypeBuilder<TruckControl>& t);
};

}  // namespace rt
