/*
 * Models audio playback as a list of voices with computed end times instead of making sound.
 * Playing and stopping add a call to the record and edit the list, while each query tests the
 * voices against the current clock, so an answer is right even before the next update clears out
 * finished voices.
 */
#include "engine/platform/headless/headless_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world_core.h"

namespace eng {

namespace {
constexpr double kEpsilon = 1e-6;  // frame times are floats; 60 frames of 1/60 s make 1 s
}

double HeadlessAudio::now() const { return world_ ? world_->time().unscaledTime() : ownClock_; }

bool HeadlessAudio::sounding(const Voice& v) const {
  auto* src = static_cast<const AudioSource*>(Object::resolve(v.source));
  // A voice is silent once its source is destroyed, inactive or disabled. The next update then
  // erases it, so enabling the source again later does not bring it back.
  if (!src || !src->isActiveAndEnabled()) return false;
  // The margin ends a voice on the intended frame: one due at 1.0 is over at 0.9999995, because
  // adding 1e-6 passes the end.
  return now() + kEpsilon < v.endsAt;
}

void HeadlessAudio::play(const AudioSource& source, const ClipRef& clip, bool oneShot, float volume, float pitch,
                         bool loop) {
  const std::string& name = source.gameObject().name;
  record({name, oneShot ? "PlayOneShot" : "Play", clip ? clip->name : "", volume, pitch, loop && !oneShot});
  // One-shots overlap freely, but a source has at most one main voice, so a new Play removes the
  // old one first.
  if (!oneShot)
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source.handle() && !v.oneShot; });
  if (!clip) return;
  Voice v;
  v.source = source.handle();
  v.sourceName = name;
  v.clip = clip;
  v.oneShot = oneShot;
  v.loop = loop && !oneShot;
  v.volume = volume;
  v.pitch = pitch;
  v.startedAt = now();
  const double speed = std::fabs(pitch);
  // Pitch scales the duration and its sign does not matter: a 3 s clip at pitch -2 ends after 1.5
  // s. At pitch 0 the end stays at infinity, as for a loop.
  if (!v.loop && speed > 0) v.endsAt = v.startedAt + clip->length / speed;
  // The main voice stays first among the source's voices.
  auto firstOfSource = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& o) { return o.source == v.source; });
  // A main voice goes in front of the one-shots its source still has, or at the end if it has
  // none.
  voices_.insert(oneShot ? voices_.end() : firstOfSource, std::move(v));
}

void HeadlessAudio::stop(const AudioSource& source) {
  record({source.gameObject().name, "Stop", source.clip ? source.clip->name : "", 0, source.pitch, false});
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source.handle(); });
}

bool HeadlessAudio::isPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source.handle() && sounding(v); });
}

void HeadlessAudio::update(float unscaledDt) {
  ownClock_ += unscaledDt;
  std::erase_if(voices_, [&](const Voice& v) { return !sounding(v); });
}

void HeadlessAudio::record(Call c) {
  // A call pushed out of the record is tallied by op and clip, which lets count() filter dropped
  // calls as it filters kept ones.
  calls_.push_back(std::move(c), [this](const Call& gone) { ++droppedByKind_[{gone.op, gone.clip}]; });
}

int HeadlessAudio::count(std::string_view op, std::string_view clip) const {
  int n = static_cast<int>(std::count_if(calls().begin(), calls().end(), [&](const Call& c) {
    return c.op == op && (clip.empty() || c.clip == clip);
  }));
  for (const auto& [kind, times] : droppedByKind_)
    if (kind.first == op && (clip.empty() || kind.second == clip)) n += times;
  return n;
}

std::vector<const HeadlessAudio::Voice*> HeadlessAudio::voicesOf(const AudioSource& source) const {
  std::vector<const Voice*> out;
  for (const Voice& v : voices_)
    if (v.source == source.handle() && sounding(v)) out.push_back(&v);
  return out;
}

std::vector<std::string> HeadlessAudio::clipsPlaying(const AudioSource& source) const {
  std::vector<std::string> out;
  for (const Voice* v : voicesOf(source)) out.push_back(v->clip->name);
  return out;
}

size_t HeadlessAudio::voiceCount() const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return sounding(v); }));
}

}  // namespace eng
