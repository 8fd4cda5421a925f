#include "engine/backend/sdl/sdl_os.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

SdlOs::~SdlOs() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (hapticTried_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlOs::vibrate() {
  lastError_.clear();
#ifdef __EMSCRIPTEN__
  // A browser's own call, where it has one (phones' browsers mostly); nothing elsewhere.
  if (!EM_ASM_INT({ return navigator.vibrate ? (navigator.vibrate($0) ? 1 : 0) : 0; }, kRumbleMs))
    lastError_ = "the browser cannot vibrate";
  return;
#endif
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
#ifdef __EMSCRIPTEN__
  // The page holds a screen wake lock where the browser has them (web/index.html).
  EM_ASM({ if (Module.keepScreenAwake) Module.keepScreenAwake(!!$0); }, on ? 1 : 0);
  return;
#endif
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace eng
