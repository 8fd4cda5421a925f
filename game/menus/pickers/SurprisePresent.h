#pragma once
// The wrapped present a workshop slot shows on its first visit ever (its locked look): a tap
// makes it jump a little and says, at most once every few seconds, that it opens next time,
// so a child's tap on it is answered and never lost in silence. It changes nothing else: no
// scene load, no preference write.
#include "engine/audio/audio_clip.h"
#include "engine/world/world.h"

namespace rt {

class SurprisePresent : public eng::Script {
  RT_SCRIPT(SurprisePresent)
 public:
  eng::ClipRef voice;        // "it opens next time"
  float voiceEvery = 4.0f;   // seconds before the line may be said again
  float jump = 0.12f;        // share of its size it grows at a tap

  void Tap();  // the present's button

  static void Describe(eng::ScriptTypeBuilder<SurprisePresent>& t);

 private:
  double saidAt_ = -1e9;
  bool jumping_ = false;
};

}  // namespace rt
