#include "game/missions/truckwash/WashVoice.h"

#include "game/core/SoundManager.h"

namespace rt {

void WashVoice::Describe(eng::ScriptTypeBuilder<WashVoice>& t) {
  t.field("voice", &WashVoice::voice);
  t.field("delay", &WashVoice::delay);
  t.field("skip", &WashVoice::skip);
  t.method("forVoice", &WashVoice::forVoice);
}

void WashVoice::OnEnable() {
  if (skip > 0) {
    --skip;
    return;
  }
  if (said_ || !voice) return;
  said_ = true;
  Invoke("forVoice", delay);
}

// On the third one-shot source, which the settings panel does not silence, as the other
// spoken lines are heard while it is open.
void WashVoice::forVoice() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(voice);
}

}  // namespace rt
