#pragma once
// A spoken line that goes with a moment of the wash: when its object is shown (a hint as a
// tool arrives, the exhaust as the clean truck starts), the line plays once, `delay` seconds
// later. The first `skip` showings pass silently (an object shown when the scene opens and
// shown again later speaks at the later showing).
#include "engine/audio/audio_clip.h"
#include "engine/world/world.h"

namespace rt {

class WashVoice : public eng::Script {
  RT_SCRIPT(WashVoice)
 public:
  eng::ClipRef voice;
  float delay = 0.3f;
  int skip = 0;  // showings before the one that speaks

  void OnEnable() override;
  void forVoice();
  bool said() const { return said_; }

  static void Describe(eng::ScriptTypeBuilder<WashVoice>& t);

 private:
  bool said_ = false;
};

}  // namespace rt
