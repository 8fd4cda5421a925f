#pragma once
// A finish line of the 3D physics: the player entering it shows the finish menu. The game's
// physics is 2D, so nothing in it ever raises this contact.
#include "engine/core/collider.h"
#include "engine/world/world.h"

namespace rt {

class FinishTrigger : public eng::Script {
  RT_SCRIPT(FinishTrigger)
 public:
  eng::Ref<eng::GameObject> finishMenu;

  void OnTriggerEnter(eng::Collider& other) override;

  static void Describe(eng::ScriptTypeBuilder<FinishTrigger>& t);
};

}  // namespace rt
