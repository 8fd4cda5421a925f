#pragma once
// A picker slot that looks locked on its first appearance ever and unlocked from then on.
// Its object has two children, the unlocked look (child 0) and the locked look (child 1);
// its parent wobbles while the slot shows unlocked. The key of the slot in the preference
// store is the name of its object, so two slots of one name share one key.
#include <string>

#include "engine/render/ui/button.h"
#include "engine/world/world.h"

namespace rt {

class CheckUnlock : public eng::Script {
  RT_SCRIPT(CheckUnlock)
 public:
  eng::Ref<eng::Button> select;  // the slot's select button
  std::string name;              // the slot's key: its object's name, taken on start

  void Start() override;

  static void Describe(eng::ScriptTypeBuilder<CheckUnlock>& t);
};

}  // namespace rt
