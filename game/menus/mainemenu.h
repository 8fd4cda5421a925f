#pragma once
// Title script of the workshop way: its button leads to the mode picker ("ModeSelection").
#include "engine/world/world.h"

namespace rt {

class mainemenu : public eng::Script {
  RT_SCRIPT(mainemenu)
 public:
  eng::Ref<eng::GameObject> settingpanel;  // not used by this script
  eng::Ref<eng::GameObject> playbtn;       // carries the button bound to OnPlay

  void Start() override;
  void OnPlay();
  void Toload();

  static void Describe(eng::ScriptTypeBuilder<mainemenu>& t);
};

}  // namespace rt
