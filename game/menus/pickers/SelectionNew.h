#pragma once
// The car picker: one car per visit. The chosen car's button pulses (1.3, then 1.2) and its
// index becomes game state `CarChoosed`; on start the scene's next stop is set to the level
// picker (`loading`), which the loading scene opens.
#include "engine/fx/particle_system.h"
#include "engine/world/world.h"

namespace rt {

class SelectionNew : public eng::Script {
  RT_SCRIPT(SelectionNew)
 public:
  eng::Ref<eng::ParticleSystem> parti;     // not used by this script
  eng::List<eng::Ref<eng::GameObject>> Items;  // the car buttons, by the value each passes

  void Start() override;
  void Selected(int x);  // a car button
  bool selected() const { return isSelected; }

  static void Describe(eng::ScriptTypeBuilder<SelectionNew>& t);

 private:
  bool isSelected = false;  // a car has been chosen in this visit
};

}  // namespace rt
