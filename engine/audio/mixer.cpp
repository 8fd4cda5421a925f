/*
 * Turns the playing voices into limited stereo blocks. play() appends a voice, while stop() and
 * forget() only set marks; mix() acts on them, rendering each voice with its source's current
 * controls, removing those that ended, then dropping forgotten controls and limiting the sum.
 * Voices and controls are linked only by source id, so either can exist without the other.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kFadeStep = 1.0f / Mixer::kFadeFrames;  // fade change per frame
constexpr float kGainStep = 1.0f / Mixer::kFadeFrames;  // largest live-gain change per frame
}  // namespace

float Mixer::softLimit(float x) {
  const float a = std::fabs(x);
  if (a <= kLimitKnee) return x;
  // For x = 1.0 the room is 0.2 and the excess 0.2, so the result is 0.8 + 0.2 × tanh(1), about
  // 0.952.
  const float room = 1.0f - kLimitKnee;
  // Slope 1 at the knee, so the bend itself adds no edge; approaches 1 but never passes it.
  const float bent = kLimitKnee + room * std::tanh((a - kLimitKnee) / room);
  return x < 0 ? -bent : bent;
}

Mixer::Controls Mixer::controlsOf(SourceId id) const {
  for (const Controls& c : controls_)
    if (c.id == id) return c;
  return Controls{id};
}

void Mixer::setSource(SourceId id, float gain, float pitch) {
  for (Controls& c : controls_) {
    if (c.id == id) {
      c.gain = gain;
      c.pitch = pitch;
      // A source set again while its old voices fade keeps its controls; otherwise mix() would
      // drop them later and new voices would fall back to gain 1 and pitch 1.
      c.forgotten = false;
      return;
    }
  }
  controls_.push_back(Controls{id, gain, pitch});
}

void Mixer::play(SourceId id, const ClipRef& clip, bool oneShot, bool loop, float scale) {
  if (!oneShot) {
    for (Voice& v : voices_)
      if (v.source == id && !v.oneShot) v.stopping = true;  // the old main voice fades out
  }
  if (!clip) return;
  Voice v;
  v.source = id;
  v.clip = clip;
  v.oneShot = oneShot;
  v.loop = loop && !oneShot;
  v.scale = std::max(scale, 0.0f);
  const int channels = std::max(clip->channels, 1);
  if (clip->samples.empty()) {
    v.frames = std::max(0.0, std::round(double(clip->length) * kRate));  // silence of the clip's length
  } else {
    // The integer division drops an incomplete last frame: 5 stereo samples give 2 frames.
    v.frames = double(clip->samples.size() / size_t(channels));
    if (clip->sampleRate > 0) v.rateRatio = double(clip->sampleRate) / kRate;
  }
  if (v.frames <= 0) return;  // nothing to hear, not even for a moment
  // The pitch must be set before play(). Otherwise a voice meant to run backwards without looping
  // starts at 0 and ends almost at once.
  if (controlsOf(id).pitch < 0) v.pos = v.frames - 1;  // backwards from the last frame
  voices_.push_back(std::move(v));
}

void Mixer::stop(SourceId id) {
  for (Voice& v : voices_)
    if (v.source == id) v.stopping = true;
}

void Mixer::forget(SourceId id) {
  stop(id);
  // The controls outlive this call because fading voices still read them; without them the voices
  // would drift to the default gain and jump to pitch 1.
  for (Controls& c : controls_)
    if (c.id == id) c.forgotten = true;
}

void Mixer::stopAll() {
  for (Voice& v : voices_) v.stopping = true;
  for (Controls& c : controls_) c.forgotten = true;
}

bool Mixer::isPlaying(SourceId id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == id && !v.stopping; });
}

bool Mixer::hasVoices(SourceId id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == id; });
}

bool Mixer::render(Voice& v, const Controls& c, float* out, int frames) {
  const std::vector<float>& s = v.clip->samples;
  const bool silent = s.empty();
  const int channels = std::max(v.clip->channels, 1);
  const long n = long(v.frames);
  const float target = std::clamp(c.gain, 0.0f, 1.0f) * v.scale;
  const double step = v.rateRatio * double(c.pitch);
  // The target cannot be negative, since both gain and scale are kept at 0 or above, so a negative
  // gain can only mean the first block.
  if (v.gain < 0) v.gain = target;  // first block: start at the level, the fade does the rest

  for (int f = 0; f < frames; ++f) {
    if (!v.loop && (v.pos < 0 || v.pos >= v.frames)) return false;
    if (v.stopping) {
      v.fade -= kFadeStep;
      if (v.fade <= 0) return false;
    } else if (v.fade < 1) {
      v.fade = std::min(1.0f, v.fade + kFadeStep);
    }
    if (v.gain < target) v.gain = std::min(target, v.gain + kGainStep);
    else if (v.gain > target) v.gain = std::max(target, v.gain - kGainStep);

    if (!silent) {
      long i = std::clamp(long(v.pos), 0L, n - 1);
      // At pos 10.25 the sample is three quarters frame 10 and one quarter frame 11.
      const float t = float(v.pos - double(i));
      long j = i + 1;
      if (j >= n) j = v.loop ? 0 : n - 1;  // a loop reads across its seam
      float g = v.gain * v.fade;
      if (!v.loop && step != 0) {  // a clip that does not end at rest still ends without a click
        // Counts output frames, not clip frames: 100 clip frames left at step 2 give 50, so the
        // gain is scaled by 50/240.
        const double left = (step > 0 ? v.frames - v.pos : v.pos + 1) / std::fabs(step);
        if (left < kFadeFrames) g *= float(left / kFadeFrames);
      }
      float l, r;
      if (channels == 1) {
        l = r = s[size_t(i)] + (s[size_t(j)] - s[size_t(i)]) * t;
      } else {
        const float* a = &s[size_t(i) * size_t(channels)];
        const float* b = &s[size_t(j) * size_t(channels)];
        l = a[0] + (b[0] - a[0]) * t;
        r = a[1] + (b[1] - a[1]) * t;
      }
      out[2 * f] += l * g;
      out[2 * f + 1] += r * g;
    }

    v.pos += step;
    if (v.loop && (v.pos >= v.frames || v.pos < 0)) {
      // With 100 frames, 100.5 wraps to 0.5 and -0.5 to 99.5. The remainder also covers a step
      // longer than the whole clip.
      v.pos = std::fmod(v.pos, v.frames);
      if (v.pos < 0) v.pos += v.frames;
    }
  }
  return v.loop || (v.pos >= 0 && v.pos < v.frames);  // a voice ends with its last frame
}

void Mixer::mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * size_t(frames), 0.0f);
  for (Voice& v : voices_) {
    // play() refuses null clips, so a null clip can serve as the mark of an ended voice until the
    // loop is over.
    if (!render(v, controlsOf(v.source), out, frames)) v.clip.reset();  // ended
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
  // Runs after the voices are erased, so controls go in the same block in which their last voice
  // ends.
  std::erase_if(controls_, [&](const Controls& c) { return c.forgotten && !hasVoices(c.id); });
  for (size_t i = 0; i < 2 * size_t(frames); ++i) out[i] = softLimit(out[i]);
}

}  // namespace eng
