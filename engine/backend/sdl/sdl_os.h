#pragma once
// The outside world through SDL: web and store pages open in the system's browser
// (SDL_OpenURL; OsServices has already refused anything but http and https), vibration
// through the first haptic device that can rumble (nothing on machines without one),
// quitting ends the frame loop, and keeping the screen awake holds off the screen saver.
#include <string>

#include "engine/platform/os_services.h"

typedef struct _SDL_Haptic SDL_Haptic;

namespace eng {

class SdlOs : public OsBackend {
 public:
  static constexpr float kRumbleStrength = 0.75f;
  static constexpr unsigned kRumbleMs = 400;

  SdlOs() = default;
  ~SdlOs() override;
  SdlOs(const SdlOs&) = delete;
  SdlOs& operator=(const SdlOs&) = delete;

  void vibrate() override;
  void openUrl(const std::string& url) override;
  void quit() override;
  void setKeepScreenAwake(bool on) override;
#ifdef __EMSCRIPTEN__
  bool canQuit() const override { return false; }
#endif

  // Why the last call could not do its work; empty when it could.
  const std::string& lastError() const { return lastError_; }

 private:
  bool hapticTried_ = false;
  SDL_Haptic* haptic_ = nullptr;
  std::string lastError_;
};

}  // namespace eng
