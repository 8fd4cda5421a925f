/*
 * Forwards a source's requests to the world's AudioBackend, with gain, pitch and loop as they
 * stand at the call. Both play operations pass canPlay first, while stopping and querying do not.
 * No playback state is kept here, so isPlaying asks the backend.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world_core.h"

namespace eng {

float AudioSource::gain() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

bool AudioSource::canPlay(const char* op, const ClipRef& c) const {
  if (isActiveAndEnabled()) return true;
  core().log().debug(std::string(op) + " of \"" + (c ? c->name : "") + "\" on \"" + gameObject().name +
                      "\" ignored: the audio source is disabled or its object inactive");
  return false;
}

void AudioSource::Play() {
  if (!canPlay("Play", clip)) return;
  core().service<AudioBackend>().play(*this, clip, false, gain(), pitch, loop);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
  if (!canPlay("PlayOneShot", oneShot)) return;
  // Only the source's own gain is capped at 1: a volume of 0.5 with a scale of 3 passes 1.5.
  core().service<AudioBackend>().play(*this, oneShot, true, gain() * std::max(volumeScale, 0.0f), pitch, false);
}

void AudioSource::Stop() {
  core().service<AudioBackend>().stop(*this);
}

void AudioSource::onActivated() {
  if (playOnAwake && enabled()) Play();
}

bool AudioSource::isPlaying() const { return core().service<AudioBackend>().isPlaying(*this); }

}  // namespace eng
