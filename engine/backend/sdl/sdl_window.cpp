/*
 * Opens the SDL window and its renderer, then feeds what SDL reports into the world once a frame.
 * open() builds the object in stages and gives back a window only when both window and renderer
 * exist. pump() drains the SDL queue through handle(), which stores pointer and direction state in
 * members and sends the back key straight to the world; pump() then passes on the gathered state
 * and the picture's size. Pointer positions go through toScreen() first, so the world gets
 * letterboxed picture pixels.
 */
#include "engine/backend/sdl/sdl_window.h"

#include "engine/world/world.h"
#include "engine/render/geometry.h"

namespace eng {

std::unique_ptr<SdlWindow> SdlWindow::open(const Settings& s, std::string& error) {
  // The screen saver stays allowed until the game asks to keep the screen awake; touches
  // are not doubled as mouse clicks nor clicks as touches: each arrives once.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
#if defined(__linux__) && !defined(__ANDROID__)
  // Without a display SDL would probe its drivers noisily and then settle for an invisible
  // offscreen window; say plainly that there is nothing to show the game on.
  if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    // This test runs before SDL is initialised, so there is nothing to shut down on return.
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // An invisible driver counts only when the hint named exactly that one: with
  // SDL_VIDEODRIVER=offscreen the window opens, with the hint unset the same driver is refused.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display: SDL found only its " + driver + " video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!w->window_) {
    // The error text is copied before the subsystem is shut down. With window_ still null the
    // destructor skips its own SDL_QuitSubSystem, so this path must make that call itself.
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  const Uint32 vsync = s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Tried from best to last resort: accelerated, then whatever driver SDL picks, both with vsync
  // if asked, and finally software without vsync. The first that works is kept.
  for (Uint32 rf : {SDL_RENDERER_ACCELERATED | vsync, vsync, Uint32{SDL_RENDERER_SOFTWARE}})
    if ((w->renderer_ = SDL_CreateRenderer(w->window_, -1, rf))) break;
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  return w;
}

SdlWindow::~SdlWindow() {
  // The renderer belongs to the window, so it goes first. A non-null window_ also marks that this
  // object still holds the video subsystem.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::vsync() const {
  SDL_RendererInfo info;
  // Asks the renderer itself and not the settings, because the software fallback in open() drops
  // vsync even when it was wanted.
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

Letterbox SdlWindow::letterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox::fit(w, h);
}

vec2 SdlWindow::toScreen(vec2 p) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // On a high-density display the output has more pixels than the window has points, so the point
  // is scaled to output pixels before the letterbox is applied.
  const vec2 output = windowToOutput(p, vec2(ww, wh), vec2(ow, oh));
  return letterbox().toScreen(output);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
// recognises the mode that toggleFullscreen() sets.
bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::toggleFullscreen() { SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

// Arrow and letter have a flag each: letting go of A while the left arrow is held leaves leftArrow
// set.
void SdlWindow::key(SDL_Keycode k, bool down) {
  switch (k) {
    case SDLK_LEFT: keys_.leftArrow = down; break;
    case SDLK_a: keys_.a = down; break;
    case SDLK_RIGHT: keys_.rightArrow = down; break;
    case SDLK_d: keys_.d = down; break;
    case SDLK_F11:
      // Acts on the press alone; acting on the release too would switch straight back.
      if (down) toggleFullscreen();
      break;
    default: break;
  }
}

void SdlWindow::handle(const SDL_Event& e, World& world) {
  auto fingerPoint = [&](float x, float y) {  // touches come normalised to the window
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Scaled to window points to match mouse positions: x = 0.5 in a window 1280 points wide
    // becomes 640.
    return toScreen({x * static_cast<float>(ww), y * static_cast<float>(wh)});
  };
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {  // a release may never come
        pointer_.cancel();
        // Cleared flags reach the world later in the same pump(). The back key has no flag here,
        // so it is released in the world directly.
        keys_ = {};
        world.input().setBackKey(false);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A mouse event that SDL made from a touch carries this id; dropping it keeps one touch from
      // counting twice. The finger cases below drop the reverse kind.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        pointer_.mouseDown(toScreen(vec2(e.button.x, e.button.y)));
      else
        pointer_.mouseUp(toScreen(vec2(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) pointer_.mouseMove(toScreen(vec2(e.motion.x, e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const vec2 p = fingerPoint(e.tfinger.x, e.tfinger.y);
      const auto id = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        pointer_.fingerDown(id, p, world.input().multiTouchEnabled);
      else if (e.type == SDL_FINGERMOTION)
        pointer_.fingerMove(id, p);
      else
        pointer_.fingerUp(id, p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats of a held key change no state, and a held F11 would otherwise keep toggling full
      // screen.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keysym& k = e.key.keysym;
      if (k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK || k.scancode == SDL_SCANCODE_ESCAPE ||
          k.scancode == SDL_SCANCODE_AC_BACK)
        world.input().setBackKey(down);
      else
        key(k.sym, down);
      break;
    }
    default: break;
  }
}

bool SdlWindow::pump(World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, world);
  // Taken only after the queue is empty, so the world receives the outcome of all events of this
  // frame together.
  for (const PointerRawEvent& ev : pointer_.take()) world.input().queuePointer(ev.action, ev.position);
  world.input().setKey(true, keys_.left());
  world.input().setKey(false, keys_.right());
  const Letterbox box = letterbox();
  if (box.width > 0 && box.height > 0) {  // kept while minimised
    world.setScreenSize(box.size());
    // A desktop window has no notches: all of the picture is safe.
    world.setSafeArea(Rect::fromMinMax({0, 0}, box.size()));
  }
  return !closed_;
}

}  // namespace eng
