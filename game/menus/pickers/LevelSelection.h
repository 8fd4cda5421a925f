#pragma once
// The level picker, which is also the workshop hub's mode picker. As the level picker: one
// level per visit, its button pulsing (1.2, then 1.1) and its index becoming game state
// `LevelChoosed`; on start it shows the level and button groups of the chosen car. As the
// mode picker: a mode button writes the mode and a car drawn at random, and a second later
// the assembly opens. Any button may open a scene by name.
#include <string>

#include "engine/fx/particle_system.h"
#include "engine/world/world.h"

namespace rt {

class LevelSelection : public eng::Script {
  RT_SCRIPT(LevelSelection)
 public:
  eng::Ref<eng::ParticleSystem> parti;          // not used by this script
  eng::List<eng::Ref<eng::GameObject>> Items;    // the level buttons, by the value each passes
  eng::List<eng::Ref<eng::GameObject>> Levels;   // one level group per car, by `CarChoosed`
  eng::List<eng::Ref<eng::GameObject>> buttons;  // one button group per car, by `CarChoosed`
  bool previous = true;                          // on start, show the chosen car's groups

  void Start() override;
  void Selected(int x);                    // a level button
  void LoadLevel(const std::string& name);  // kill all tweens and open the scene `name`
  void LoadMode(int mode);                  // a mode button: the assembly, a second later
  void Play();                              // LoadMode's delayed call
  bool selected() const { return isSelected; }

  static void Describe(eng::ScriptTypeBuilder<LevelSelection>& t);

 private:
  bool isSelected = false;  // a level has been chosen in this visit
};

}  // namespace rt
