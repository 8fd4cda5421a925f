#pragma once
// The software mixer: sums the voices of the audio sources into interleaved stereo float
// samples at 48 kHz. It owns no device and no thread; whoever drives it (the SDL backend's
// audio callback, a test) calls mix() and serialises every call.
//
// - A source has at most one main voice and any number of one-shot voices.
// - Gain and pitch are the source's live controls (setSource), read while the voices mix,
//   so a change is heard within one fade (5 ms), without a click.
// - Every start, stop and replacement is faded linearly over kFadeFrames, so nothing clicks.
// - Pitch is playback speed: the clip is resampled with linear interpolation; a negative
//   pitch plays backwards from the end; pitch 0 holds the voice where it is.
// - A clip without samples is silence that lasts its `length`, so timing matches the
//   headless backend.
// - The sum is soft-limited: linear up to kLimitKnee, then bent smoothly towards 1.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

class Mixer {
 public:
  static constexpr int kRate = 48000;       // frames per second of the output
  static constexpr int kFadeFrames = 240;   // 5 ms at 48 kHz
  static constexpr float kLimitKnee = 0.8f;  // |sum| below this passes unchanged

  using SourceId = uint64_t;

  // The live gain (0..1) and pitch of a source. Voices of a source that was never set use
  // gain 1 and pitch 1.
  void setSource(SourceId id, float gain, float pitch);

  // Starts `clip` on the source. oneShot: a new voice beside the others, never looping.
  // Otherwise the main voice restarts with `clip`; the old main voice fades out; an empty
  // clip only ends the main voice. `scale` multiplies the source's live gain for this voice.
  void play(SourceId id, const ClipRef& clip, bool oneShot, bool loop, float scale = 1);
  // Fades out every voice of the source.
  void stop(SourceId id);
  // Fades out every voice of the source and drops its controls once the fades end (the
  // source is gone).
  void forget(SourceId id);
  // Fades out every voice and forgets every source.
  void stopAll();

  // A voice of the source sounds and is not fading out after a stop or replacement.
  bool isPlaying(SourceId id) const;
  // The source still has voices, fading ones included.
  bool hasVoices(SourceId id) const;
  // Every voice, fading ones included.
  size_t voiceCount() const { return voices_.size(); }

  // Writes `frames` stereo frames (2 × frames floats) to out, replacing what was there.
  void mix(float* out, int frames);

  // The limiter's curve, exposed for tests.
  static float softLimit(float x);

 private:
  struct Voice {
    SourceId source = 0;
    ClipRef clip;
    double pos = 0;        // read position in clip frames
    double frames = 0;     // clip length in its own frames
    double rateRatio = 1;  // clip frames per output frame at pitch 1
    bool oneShot = false;
    bool loop = false;
    bool stopping = false;
    float scale = 1;
    float fade = 0;      // 0..1, the start/stop envelope
    float gain = -1;     // the gain applied last frame, ramps towards the target; -1 before the first
  };
  struct Controls {
    SourceId id;
    float gain = 1;
    float pitch = 1;
    bool forgotten = false;
  };

  Controls controlsOf(SourceId id) const;
  // Adds the voice to out; false once it has ended.
  bool render(Voice& v, const Controls& c, float* out, int frames);

  std::vector<Voice> voices_;
  std::vector<Controls> controls_;
};

}  // namespace eng
