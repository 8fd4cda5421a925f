/*
 * Pairs a 32-bit ARGB surface with a software renderer that draws into it, and reads single pixels
 * back with y counted from the bottom.
 */
#include "engine/backend/sdl/offscreen_target.h"

#include <stdexcept>

namespace eng {

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // The destructor does not run when a constructor throws, so the surface is freed here.
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot draw offscreen: ") + SDL_GetError());
  }
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

SDL_Color OffscreenTarget::pixel(int x, int y) const {
  const int row = surface_->h - 1 - y;
  if (x < 0 || x >= surface_->w || row < 0 || row >= surface_->h) return {0, 0, 0, 0};
  // The pitch counts bytes, hence the byte pointer for the row step.
  const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch);
  SDL_Color c;
  SDL_GetRGBA(line[x], surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace eng
