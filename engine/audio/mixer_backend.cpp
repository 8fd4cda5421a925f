/*
 * Passes the engine's play and stop calls to a mixer shared with the rendering side, using each
 * source's handle key as its mixer id. play() records the handle, and update() walks that list to
 * refresh the controls and let go of sources that are gone, inactive or out of voices.
 */
#include "engine/audio/mixer_backend.h"

#include <algorithm>

#include "engine/audio/audio_source.h"

namespace eng {

void MixingBackend::play(const AudioSource& source, const ClipRef& clip, bool oneShot, float volume, float pitch,
                         bool loop) {
  const float gain = source.gain();
  // The backend is told the product of the source's gain and the one-shot scale; the
  // mixer keeps the scale and reads the gain live. A muted source's scale is taken as 1.
  const float scale = gain > 0 ? volume / gain : 1.0f;
  const Handle h = source.handle();
  const ClipRef sound = library_ && clip && clip->samples.empty() ? library_->get(clip->name) : clip;
  std::lock_guard lock(mutex_);
  // Comes before play(), which reads the stored pitch to choose the end from which the voice
  // starts.
  mixer_.setSource(h.key(), gain, pitch);
  mixer_.play(h.key(), sound, oneShot, loop, scale);
  if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
}

void MixingBackend::stop(const AudioSource& source) {
  std::lock_guard lock(mutex_);
  mixer_.stop(source.handle().key());
}

bool MixingBackend::isPlaying(const AudioSource& source) const {
  if (!source.isActiveAndEnabled()) return false;
  std::lock_guard lock(mutex_);
  return mixer_.isPlaying(source.handle().key());
}

void MixingBackend::update(float) {
  std::lock_guard lock(mutex_);
  std::erase_if(sources_, [&](Handle h) {
    auto* src = dynamic_cast<const AudioSource*>(Object::resolve(h));
    if (!src || !src->isActiveAndEnabled()) {
      mixer_.forget(h.key());
      return true;
    }
    if (!mixer_.hasVoices(h.key())) {
      // Only the controls are left to drop here, at the next mix; a later play() lists the source
      // again.
      mixer_.forget(h.key());
      return true;
    }
    mixer_.setSource(h.key(), src->gain(), src->pitch);
    return false;
  });
}

void MixingBackend::render(float* out, int frames) {
  std::lock_guard lock(mutex_);
  mixer_.mix(out, frames);
}

size_t MixingBackend::voiceCount() const {
  std::lock_guard lock(mutex_);
  return mixer_.voiceCount();
}

}  // namespace eng
