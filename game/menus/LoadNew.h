#pragma once
// The loading scene between menus and missions: it undoes a pause left in force, waits
// 1.8 s and opens the scene index held in game state `loading`. It counts its passes in
// `ads` and asks the ad manager for an interstitial on every second pass from the third.
//
// When that scene cannot be opened (its file is refused, which the world logs in one line,
// or the index is not in the build list) the loading scene is still there in the next
// frame: it then shows `loadFailed`, a friendly picture whose home button (and the back
// key) calls BackToTitle, so the child is never left on the wheel.
#include "engine/world/world.h"

namespace rt {

class LoadNew : public eng::Script {
  RT_SCRIPT(LoadNew)
 public:
  eng::Ref<eng::GameObject> loadFailed;  // shown when the target scene did not load

  void Start() override;
  void Update() override;
  void ads();          // delayed call: the interstitial of this pass
  void nextactive();   // delayed call: on to the target scene
  void BackToTitle();  // the failed-load picture's way out

  static void Describe(eng::ScriptTypeBuilder<LoadNew>& t);

 private:
  bool opening_ = false;  // the target's load was asked for
};

}  // namespace rt
