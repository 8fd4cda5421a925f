#pragma once
// The sad river: a fish swims back and forth (right to x 10 when `isFish`, else left to
// x -11) while the water runs; 12 s in the transition `cav` shows, and 1.2 s later the
// picking scene opens directly. Its back button leads to the mission selection through the
// loading scene, as the clean-up's other scenes do.
#include "engine/world/world.h"

namespace rt {

class fishMoveSad : public eng::Script {
  RT_SCRIPT(fishMoveSad)
 public:
  bool isFish = false;
  float duration = 6;
  eng::vec3 pos{0.0f};
  eng::Ref<eng::GameObject> cav;  // the transition shown at 12 s

  static constexpr float kRightEnd = 10, kLeftEnd = -11;

  void Start() override;

  void forTransition();
  void forLoadScene();
  void fordelaySound();
  void forBack();  // the back button: to the mission selection

  static void Describe(eng::ScriptTypeBuilder<fishMoveSad>& t);
};

}  // namespace rt
