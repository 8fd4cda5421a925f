#pragma once
// The game window: landscape, resizable, the picture letterboxed to 16:9 (F11 toggles full
// screen), with its SDL renderer (vsync when the display offers it). Each frame, pump()
// hands the window's events to the world before the frame runs:
//   - the mouse (left button) and touch as the one pointer (see PointerFilter), converted
//     from window points to the world's screen pixels of the letterboxed picture;
//   - the arrow keys and A/D as the horizontal axis;
//   - Escape and a phone's back key (SDL_SCANCODE_AC_BACK) as the back key;
//   - the picture's size as the world's screen size;
//   - closing the window ends the game.
// Runs on any SDL video driver, including the offscreen one when it is asked for by name
// (SDL_VIDEODRIVER=offscreen); SDL falling back on it means there is no display, and the
// window refuses to open.
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/pointer_filter.h"

namespace eng {

class World;

class SdlWindow {
 public:
  struct Settings {
    std::string title = "Rescue Town";
    int width = 1280, height = 720;  // window points
    bool vsync = true;
    bool hidden = false;
  };

  // The window, or nullptr with the reason in `error` (no display, no video driver...).
  static std::unique_ptr<SdlWindow> open(const Settings& settings, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // True when presenting waits for the display (the frame loop need not pace itself).
  bool vsync() const;
  // The picture inside the window's output, in output pixels.
  Letterbox letterbox() const;
  // A point of the window (window points, y down) in the world's screen pixels.
  vec2 toScreen(vec2 windowPoint) const;

  // Handles every waiting event (see above). False once the window has been closed.
  bool pump(World& world);
  void toggleFullscreen();
  bool fullscreen() const;
  bool closed() const { return closed_; }

 private:
  SdlWindow() = default;
  void handle(const SDL_Event& e, World& world);
  void key(SDL_Keycode k, bool down);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  PointerFilter pointer_;
  DirectionKeys keys_;
  bool closed_ = false;
};

}  // namespace eng
