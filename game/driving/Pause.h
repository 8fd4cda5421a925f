#pragma once
// The pause menu of a driving run: pausing freezes game time and shows the menu; resume,
// retry (the same scene again) and exit (to a menu scene) start time again.
#include <string>

#include "engine/world/world.h"
#include "engine/render/ui/text.h"
#include "game/core/Scenes.h"

namespace rt {

class Pause : public eng::Script {
  RT_SCRIPT(Pause)
 public:
  eng::Ref<eng::GameObject> PauseMen;               // the pause menu
  std::string menuLevelName{scene::MainMenu.name};  // the scene Exit opens
  eng::Ref<eng::Text> loadingText;                  // shown while leaving

  // Buttons of the run and of the menu.
  void Pausing();
  void Resume();
  void Retry();
  void Exit();

  static void Describe(eng::ScriptTypeBuilder<Pause>& t);
};

}  // namespace rt
