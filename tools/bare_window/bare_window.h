#pragma once
// The floor the game's window is measured against: a 1280x720 window and the renderer the
// game asks for (accelerated with vsync, else without, else SDL's software one). One
// function, so that the memory floor (rt_bare_window) and the start-up floor
// (bench/startup_bench.cpp) are the same window. SDL's video must be initialised; the window
// is left in `window` (null when it could not be made); null is returned when no renderer
// could be made (SDL_GetError says why).
#include <SDL.h>

#include <initializer_list>

inline SDL_Renderer* openBareWindow(SDL_Window*& window) {
  window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  SDL_Renderer* r = nullptr;
  for (Uint32 flags : {Uint32{SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC}, Uint32{SDL_RENDERER_PRESENTVSYNC},
                       Uint32{SDL_RENDERER_SOFTWARE}})
    if (window && (r = SDL_CreateRenderer(window, -1, flags))) break;
  return r;
}
