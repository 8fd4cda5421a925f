#pragma once
// The way on from a picker once a choice is made: a choice button calls the picker's
// Selected and then LoadLevel here, which waits `wait` seconds, so that the child sees the
// choice pulse, and then opens the scene through the picker's own LoadLevel. Only the first
// call of a visit counts, as only the first choice does.
#include <string>

#include "engine/world/world.h"
#include "game/menus/pickers/LevelSelection.h"

namespace rt {

class PickerWayOn : public eng::Script {
  RT_SCRIPT(PickerWayOn)
 public:
  eng::Ref<LevelSelection> picker;  // opens the scene (killing all tweens first)
  float wait = 1.0f;                // the pulse's three 0.3 s steps and a breath

  void LoadLevel(const std::string& name);
  void forLoad();  // delayed call
  const std::string& chosen() const { return scene_; }

  static void Describe(eng::ScriptTypeBuilder<PickerWayOn>& t);

 private:
  std::string scene_;  // the scene asked for in this visit; empty: none yet
};

}  // namespace rt
