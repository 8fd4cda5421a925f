#pragma once
// A picture in memory that an SdlRenderer draws into through SDL's software renderer: no
// window, no display, no video driver. Headless screenshots, the screenshot tests and the
// render benchmark draw here.
#include <string>

#include <SDL.h>

namespace eng {

class OffscreenTarget {
 public:
  // Throws std::runtime_error when SDL cannot make the surface or its renderer.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // The colour at a point of the picture, origin bottom-left like the world's screen;
  // transparent black outside it.
  SDL_Color pixel(int x, int y) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
