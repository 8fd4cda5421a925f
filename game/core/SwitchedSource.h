#pragma once
// An audio source under the sound switch ("Volume"): it remembers the level the scene gave
// the source and, each time the switch is applied, puts the source back at that level
// (switch on) or silences it (switch off). The sound manager keeps the sources of its own
// that the effects slider does not set this way, and the sources other scripts hand it
// (see SoundManager::follow).
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"

namespace rt {

class SwitchedSource {
 public:
  SwitchedSource() = default;
  // Remembers the source's level as it is now (1 for no source).
  explicit SwitchedSource(const eng::Ref<eng::AudioSource>& source)
      : source_(source), level_(source ? source->volume : 1.0f) {}

  // At the remembered level when `on`, silent otherwise; nothing without a source.
  void set(bool on) const {
    if (eng::AudioSource* s = source_.get()) s->volume = on ? level_ : 0.0f;
  }

  const eng::Ref<eng::AudioSource>& source() const { return source_; }
  float level() const { return level_; }

 private:
  eng::Ref<eng::AudioSource> source_;
  float level_ = 1;
};

}  // namespace rt
