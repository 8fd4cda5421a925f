#pragma once
// The headless audio backend: no sound device. It records every call and models which
// voices are sounding, on the world's unscaled frame clock (or the sum of update times
// when it runs without a world), so tests can ask what is playing at any moment.
//
// A play with an empty clip is recorded (clip name "") and starts no voice; Play() with an
// empty clip still ends the source's main voice. The record keeps the most recent calls (at
// least kKeptCalls; see engine/core/recent_list.h) so that a long run does not grow it
// without end; count() still counts every call of the run.
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/recent_list.h"

namespace eng {

class HeadlessAudio : public AudioBackend {
 public:
  static constexpr size_t kKeptCalls = 5000;

  struct Call {
    std::string source;  // the source's object name
    std::string op;      // "Play", "PlayOneShot" or "Stop"
    std::string clip;    // the clip played; for Stop the source's clip; "" for none
    float volume = 0;    // the gain of a play, 0 for Stop
    float pitch = 1;
    bool loop = false;
  };
  struct Voice {
    Handle source;
    std::string sourceName;
    ClipRef clip;
    bool oneShot = false;
    bool loop = false;
    float volume = 1, pitch = 1;
    double startedAt = 0;
    double endsAt = std::numeric_limits<double>::infinity();  // infinity while looping
  };

  void attach(WorldCore& world) override { world_ = &world; }
  void play(const AudioSource& source, const ClipRef& clip, bool oneShot, float volume, float pitch,
            bool loop) override;
  void stop(const AudioSource& source) override;
  bool isPlaying(const AudioSource& source) const override;
  void update(float unscaledDt) override;

  // ---- the record ----
  const std::vector<Call>& calls() const { return calls_.items(); }
  size_t droppedCalls() const { return calls_.dropped(); }
  void clearCalls() {
    calls_.clear();
    droppedByKind_.clear();
  }
  // Calls with this op (and this clip, unless clip is empty), dropped ones included.
  int count(std::string_view op, std::string_view clip = {}) const;

  // ---- what is sounding now ----
  // The source's sounding voices, the main voice first.
  std::vector<const Voice*> voicesOf(const AudioSource& source) const;
  // Names of the clips sounding on the source, the main voice first.
  std::vector<std::string> clipsPlaying(const AudioSource& source) const;
  // Every sounding voice of every source.
  size_t voiceCount() const;

 private:
  double now() const;
  bool sounding(const Voice& v) const;

  WorldCore* world_ = nullptr;
  double ownClock_ = 0;
  std::vector<Voice> voices_;
  void record(Call c);

  RecentList<Call> calls_{kKeptCalls};
  std::map<std::pair<std::string, std::string>, int> droppedByKind_;  // (op, clip) -> calls dropped
};

}  // namespace eng
