#pragma once
// The audio device: SDL's audio callback pulls stereo float blocks from the mixer at
// 48 kHz (SDL converts if the device wants another format). When no device opens (a
// machine without sound, CI), one log line says so and the game runs silent: the mixer is
// then advanced by the frame clock, so sounds still end on time and isPlaying stays true
// to what would be heard.
//
// SDL's audio subsystem is started here and stopped when this backend is destroyed; the
// world that owns it must go before any SDL_Quit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/mixer_backend.h"

namespace eng {

class SdlAudio : public MixingBackend {
 public:
  // When the device opens: as the world takes this backend, or after the world's first
  // frame (at the next frame's update), so that a window shows its first frame without
  // waiting for the sound system, which can take tens of milliseconds; until then sounds
  // run silent on the frame clock, as without a device.
  enum class Open { AtAttach, AfterFirstFrame };

  explicit SdlAudio(Open when = Open::AtAttach) : when_(when) {}
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default output device, now or after the first frame.
  void attach(WorldCore& world) override;
  void update(float unscaledDt) override;

  bool deviceOpen() const { return device_ != 0; }
  // The device's driver ("pulseaudio", "alsa", "dummy"...), empty without a device.
  const std::string& driver() const { return driver_; }

 private:
  static void callback(void* self, uint8_t* stream, int len);
  void open();
  void close();

  Open when_;
  int waitingUpdates_ = -1;  // updates before the device opens; -1: not waiting

  uint32_t device_ = 0;
  bool subsystem_ = false;
  std::string driver_;
  double pending_ = 0;  // frames of game time not yet mixed while there is no device
  std::vector<float> scratch_;
};

}  // namespace eng
