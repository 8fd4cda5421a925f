#pragma once
// The loading scene between menus and missions: it undoes a pause left in force, waits
// 1.8 s and opens the scene index held in game state `loading`. It counts its passes in
// `ads` and asks the ad manager for an interstitial on every second pass from the third.
#include "engine/world/world.h"

namespace rt {

class LoadNew : public eng::Script {
  RT_SCRIPT(LoadNew)
 public:
  void Start() override;
  void ads();         // delayed call: the interstitial of this pass
  void nextactive();  // delayed call: on to the target scene

  static void Describe(eng::ScriptTypeBuilder<LoadNew>& t);
};

}  // namespace rt
