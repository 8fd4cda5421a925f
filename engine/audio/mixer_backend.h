#pragma once
// An audio backend that plays the engine's sources through a Mixer. Safe to drive from two
// threads: the game thread calls play/stop/isPlaying/update, a device thread calls render();
// one lock guards the mixer, held only for a command or one mixed block.
//
// Live controls: every update() copies each playing source's gain (volume and mute) and
// pitch into the mixer, so a change made while a sound plays is heard by the next frame,
// ramped over 5 ms. A source that is destroyed, disabled or on an inactive object has its
// voices faded out at the next update and is not playing from that moment.
#include <mutex>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"
#include "engine/audio/clip_library.h"
#include "engine/core/object.h"

namespace eng {

class MixingBackend : public AudioBackend {
 public:
  void attach(WorldCore& world) override { world_ = &world; }
  void play(const AudioSource& source, const ClipRef& clip, bool oneShot, float volume, float pitch,
            bool loop) override;
  void stop(const AudioSource& source) override;
  bool isPlaying(const AudioSource& source) const override;
  void update(float unscaledDt) override;

  // Mixes the next `frames` stereo frames at Mixer::kRate into out (2 × frames floats).
  // Any thread.
  void render(float* out, int frames);
  // Voices still sounding or fading, for tests and diagnostics.
  size_t voiceCount() const;

  // Where clips without samples get their sound: scene files name clips, the library holds
  // the built sounds of those names. Without one such clips play as silence. Game thread.
  void setClipLibrary(std::unique_ptr<ClipLibrary> library) { library_ = std::move(library); }

 protected:
  WorldCore* world_ = nullptr;

 private:
  mutable std::mutex mutex_;
  Mixer mixer_;
  std::vector<Handle> sources_;  // sources that have voices in the mixer
  std::unique_ptr<ClipLibrary> library_;
};

}  // namespace eng
