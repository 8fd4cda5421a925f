#pragma once
// Where audio sources send their calls: the SDL mixer or the headless recorder. A backend
// keeps voices: each source has at most one main voice (Play) and any number of one-shot
// voices (PlayOneShot) that overlap it and each other.
//
// Rules every backend keeps:
// - time is unscaled: the game's time scale never slows or stops a sound;
// - a non-looping voice ends after clip length / |pitch| seconds (never at pitch 0); a
//   looping one plays until stopped;
// - the voices of a source that is destroyed, disabled or on an inactive object end;
// - a mixer reads a source's volume, mute and pitch as they are while it mixes, so a change
//   made while a sound plays (the settings panel muting the music) is heard at once.
#include "engine/audio/audio_clip.h"

namespace eng {

class WorldCore;
class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void attach(WorldCore&) {}

  // Starts `clip` on `source`. oneShot: a new voice beside the others, never looping, never
  // replaced. Otherwise the source's main voice restarts with `clip` from the beginning,
  // replacing the one it had; an empty clip leaves the main voice silent. `volume` is the
  // gain at the time of the call (the source's gain times the one-shot scale), `pitch` and
  // `loop` the source's settings then.
  virtual void play(const AudioSource& source, const ClipRef& clip, bool oneShot, float volume, float pitch,
                    bool loop) = 0;
  // Ends every voice of the source, main and one-shots.
  virtual void stop(const AudioSource& source) = 0;
  // A voice of the source (main or one-shot) is sounding.
  virtual bool isPlaying(const AudioSource& source) const = 0;
  // Advances playback state; called every frame with the unscaled frame time.
  virtual void update(float unscaledDt) = 0;
};

}  // namespace eng
