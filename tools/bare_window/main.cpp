// The floor of the game's resident memory: SDL's video, a 1280x720 window and the renderer
// the game asks for (accelerated with vsync, else without, else SDL's software one), drawing
// a cleared frame with one rectangle until the time is up, as the game's window would idle.
// At the end it prints its peak and current resident memory (VmHWM and VmRSS of
// /proc/self/status, in kB) and the renderer's name, one "key value" a line.
//
//   rt_bare_window [SECONDS]     (default 10)
#include <SDL.h>

#include "tools/bare_window/bare_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  const size_t n = std::strlen(key);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "rt_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = nullptr;
  SDL_Renderer* r = openBareWindow(w);
  if (!r) {
    std::fprintf(stderr, "rt_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  const Uint64 start = SDL_GetTicks64();
  long frames = 0;
  while (SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 90, 160, 230, 255);
    SDL_RenderClear(r);
    const SDL_Rect box{100 + static_cast<int>(frames % 200), 100, 400, 200};
    SDL_SetRenderDrawColor(r, 230, 60, 50, 255);
    SDL_RenderFillRect(r, &box);
    SDL_RenderPresent(r);
    ++frames;
    if (!(info.flags & SDL_RENDERER_PRESENTVSYNC)) SDL_Delay(16);
  }
  std::printf("renderer %s\nframes %ld\nVmHWM %ld\nVmRSS %ld\n", info.name, frames, statusKb("VmHWM"),
              statusKb("VmRSS"));
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
