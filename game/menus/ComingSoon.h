#pragma once
// A scene whose game is not built yet shows a friendly "coming soon" picture instead of a
// black screen, says so once, and offers its back button, which leads where the finished
// scene's back button will: to `backScene`, at once or through the scene `throughScene`
// (the loading scene), which then opens `backScene` by game state `loading`. The scene
// names the scenes; no scene number is written here.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/world/world.h"

namespace rt {

class ComingSoon : public eng::Script {
  RT_SCRIPT(ComingSoon)
 public:
  std::string backScene;     // where the back button leads
  std::string throughScene;  // empty: straight there; else through this scene
  eng::ClipRef voice;        // said once after `voiceDelay` (none: nothing is said)
  float voiceDelay = 0.8f;

  void Start() override;
  void forBack();  // the back button
  void forVoice();  // delayed call: the voice line

  static void Describe(eng::ScriptTypeBuilder<ComingSoon>& t);
};

}  // namespace rt
