#pragma once
// The back button of a workshop game (and the back key, which presses it): the click sound,
// every running tween stopped and the sound loops silenced, so nothing of the game moves or
// plays on into the scene it leads to, then the scene `backScene` opens. The game's delayed
// calls (the assembly's load of the drive 4 s after the last part) die with its scene.
// `say` is a spoken line for the scene's start (what the child is to do), said once,
// `sayDelay` after the start; none: nothing is said.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/world/world.h"

namespace rt {

class WorkshopExit : public eng::Script {
  RT_SCRIPT(WorkshopExit)
 public:
  std::string backScene;  // where the back button leads
  eng::ClipRef say;       // the start's spoken line
  float sayDelay = 0.8f;

  void Start() override;
  void forBack();  // the back button
  void forSay();   // delayed call: the spoken line

  static void Describe(eng::ScriptTypeBuilder<WorkshopExit>& t);
};

}  // namespace rt
