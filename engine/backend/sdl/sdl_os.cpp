#include "engine/backend/sdl/sdl_os.h"

#include <SDL.h>

namespace eng {

SdlOs::~SdlOs() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (hapticTried_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlOs::vibrate() {
  lastError_.clear();
  if (!hapticTried_) {  // opened on first use: most desktops have none
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
      for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
          haptic_ = h;
        else if (h)
          SDL_HapticClose(h);
      }
    }
  }
  if (!haptic_) {
    lastError_ = "no device can vibrate";
    return;
  }
  if (SDL_HapticRumblePlay(haptic_, kRumbleStrength, kRumbleMs) != 0) lastError_ = SDL_GetError();
}

void SdlOs::openUrl(const std::string& url) {
  lastError_.clear();
  if (SDL_OpenURL(url.c_str()) != 0) lastError_ = SDL_GetError();
}

void SdlOs::quit() {
  // The frame loop also reads OsServices::quitRequested(); the event ends a loop that only
  // watches the window.
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void SdlOs::setKeepScreenAwake(bool on) {
  lastError_.clear();
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace eng
