#pragma once
// The screen around a workshop picker (the hub, the car and the level picker): its voice
// line a moment after it opens, its hint hand on the first visit ever (the preference key
// `handKey`), which a choice puts away, and its back button, which leads straight to the
// scene `backScene`.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/world/world.h"

namespace rt {

class PickerScreen : public eng::Script {
  RT_SCRIPT(PickerScreen)
 public:
  eng::ClipRef voice;             // said once, `voiceDelay` after the start
  float voiceDelay = 0.6f;
  eng::Ref<eng::GameObject> hand;  // the hint hand, shown on the first visit
  std::string handKey;            // 0 until the first visit, then 1
  std::string backScene;          // where back leads

  void Start() override;
  void forVoice();  // delayed call
  void forBack();   // the back button (and the back key)
  void HideHand();  // a choice button: the hint is done

  static void Describe(eng::ScriptTypeBuilder<PickerScreen>& t);
};

}  // namespace rt
