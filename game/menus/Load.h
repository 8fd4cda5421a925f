#pragma once
// Scene-content chooser: shows the chosen car in "Assembly" and the chosen mode in "GamePlay".
#include "engine/world/world.h"

namespace rt {

class Load : public eng::Script {
  RT_SCRIPT(Load)
 public:
  eng::List<eng::Ref<eng::GameObject>> car;    // two cars
  eng::List<eng::Ref<eng::GameObject>> modes;  // one object per mode

  void Start() override;

  static void Describe(eng::ScriptTypeBuilder<Load>& t);
};

}  // namespace rt
