#include "app/window_main.h"

#include <chrono>
#include <cstdio>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/start.h"
#include "engine/platform/os_services.h"
#include "engine/backend/sdl/ad_overlay.h"
#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_os.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/render/ui/event_system.h"
#include "game/game.h"
#include "game/settings.h"

namespace rt::app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPacedFrame = 1.0 / 60.0;  // without vsync
// How long a window that the built-in player plays stays open after its last step, as a
// headless run does after its input.
constexpr double kAfterPlayerSeconds = 1.0;

bool saveShot(eng::SdlRenderer& r, const std::string& file) {
  std::string error;
  if (r.saveLastFrame(file, error)) return true;
  std::fprintf(stderr, "rescue-town: no screenshot: %s\n", error.c_str());
  return false;
}

#ifdef __EMSCRIPTEN__
void stepInBrowser(void* arg);
#endif

}  // namespace

// "out/a.png" with moment "jump" gives "out/a-jump.png". The match is case-sensitive, and a name
// that is just ".png" keeps it, so the base is never cut to nothing.
std::string momentFile(const std::string& screenshot, const std::string& moment) {
  std::string base = screenshot;
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
  return base + "-" + moment + ".png";
}

// Defined here, where the window type is complete; the header just forward-declares it, and
// unique_ptr needs the full type to delete it.
WindowedGame::WindowedGame() = default;
WindowedGame::WindowedGame(WindowedGame&&) noexcept = default;
WindowedGame::~WindowedGame() {
  world.reset();  // draws into the window's renderer
}

WindowedGame startWindowed(const Options& o, int& exitCode) {
  WindowedGame game;
  std::string error;
  auto window = eng::SdlWindow::open({}, error);
  if (!window) {
    std::fprintf(stderr, "rescue-town: cannot open the game window (%s); to play without one: rescue-town --headless (see --help)\n",
                 error.c_str());
    exitCode = 1;
    return game;
  }
  eng::WorldConfig cfg = baseConfig(o);
  cfg.screenSize = window->letterbox().size();
  cfg.os = std::make_unique<eng::SdlOs>();
  cfg.audio = std::make_unique<eng::SdlAudio>(eng::SdlAudio::Open::AfterFirstFrame);  // the title first
  auto renderer = std::make_unique<eng::SdlRenderer>(window->renderer(), rt::assetDir());
#ifndef __EMSCRIPTEN__
  // In a browser the cache would live in the page's memory and start no faster.
  renderer->textures().useDiskCache(defaultPictureCacheDir());
#endif
  renderer->setKeepFrames(!o.screenshot.empty());  // the window's picture is gone once shown
  eng::SdlRenderer& drawer = *renderer;
  cfg.renderer = std::move(renderer);
  auto world = startWorld(o, std::move(cfg), exitCode);
  if (!world) return game;
  // The advert card is closed early by a grown-up holding its close button, like the other
  // grown-up checks (with those switched off in the settings a tap closes it); otherwise it
  // closes by itself after StandInAds::kSkipDelay.
  drawer.adOverlay().setCloseHoldSeconds(rt::currentSettings().grownUpCheck ? eng::AdOverlay::kDefaultCloseHold : 0);
  game.window = std::move(window);
  game.world = std::move(world);
  game.drawer = &drawer;
  return game;
}

WindowedRun::WindowedRun(const Options& o, std::unique_ptr<Driver> player, WindowedGame game)
    : o_(o), player_(std::move(player)), game_(std::move(game)), last_(Clock::now()) {}

WindowedRun::~WindowedRun() = default;

bool WindowedRun::paced() const { return !game_.window->vsync(); }

bool WindowedRun::step() {
  eng::World& world = *game_.world;
  const double clock = world.time().unscaledTime();
  const bool bounded = o_.frames || o_.seconds;
  if (o_.frames && frame_ >= *o_.frames) return false;
  if (o_.seconds && clock + 1e-9 >= *o_.seconds) return false;
  if (!bounded && player_ && player_->endsRunWhenFinished() && player_->finished() &&
      clock + 1e-6 >= player_->finishedAt() + kAfterPlayerSeconds)
    return false;
  if (world.os().quitRequested()) return false;
  if (!game_.window->pump(world)) return false;
  const Clock::time_point now = Clock::now();
  const float dt = frame_ == 0 ? eng::World::kHeadlessDt : std::chrono::duration<float>(now - last_).count();
  last_ = now;
  if (player_) player_->feed(world, clock + dt);
  if (driverFailed(player_.get(), world)) {
    traceWritten(o_, world);
    failed_ = true;
    return false;
  }
  world.frame(dt);  // draws and shows the frame
  if (player_)
    if (auto name = player_->takeShot(); name && !o_.screenshot.empty())
      saveShot(*game_.drawer, momentFile(o_.screenshot, *name));
  ++frame_;
  return true;
}

void WindowedRun::pace() const {
  if (paced()) std::this_thread::sleep_until(last_ + std::chrono::duration<double>(kPacedFrame));
}

int WindowedRun::finish() {
  if (failed_) return kDriverFailedExit;
  const bool shotSaved = o_.screenshot.empty() || saveShot(*game_.drawer, o_.screenshot);
  const bool traced = traceWritten(o_, *game_.world);
  return shotSaved && traced ? 0 : 2;
}

int runWindowed(const Options& o, std::unique_ptr<Driver> player) {
  int code = 0;
  WindowedGame game = startWindowed(o, code);
  if (!game.world) return code;
#ifdef __EMSCRIPTEN__
  // The page owns the loop: the browser calls one step a frame (on its display's beat), and
  // main returns at once with the run left on the heap.
  auto* run = new WindowedRun(o, std::move(player), std::move(game));
  emscripten_set_main_loop_arg(&stepInBrowser, run, 0, 0);
  return 0;
#else
  WindowedRun run(o, std::move(player), std::move(game));
  while (run.step()) run.pace();
  return run.finish();
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
void stepInBrowser(void* arg) {
  auto* run = static_cast<WindowedRun*>(arg);
  static int scenesLoaded = -1;
  int code = -1;
  try {
    if (run->step()) {
      EM_ASM({ if (Module.gameFrame) Module.gameFrame(); });  // the page counts the frames
      if (run->world().sceneLoadCount() != scenesLoaded) {  // and shows its buttons by scene
        scenesLoaded = run->world().sceneLoadCount();
        EM_ASM({ if (Module.gameScene) Module.gameScene(UTF8ToString($0)); }, run->world().activeScene().name.c_str());
      }
    } else
      code = run->finish();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rescue-town: %s\n", e.what());
    code = 2;
  }
  if (code < 0) return;
  emscripten_cancel_main_loop();
  delete run;
  std::printf("rescue-town: the game has ended (exit code %d)\n", code);
  std::fflush(stdout);
  EM_ASM({ if (Module.gameEnded) Module.gameEnded($0); }, code);
}
}  // namespace
#endif

// Must run before the world is built from `cfg`. Without a screenshot file `renderer_` stays null,
// which turns the other methods into no-ops.
HeadlessScreenshot::HeadlessScreenshot(const Options& o, eng::WorldConfig& cfg) : file_(o.screenshot) {
  if (file_.empty()) return;
  target_ = std::make_unique<eng::OffscreenTarget>(static_cast<int>(cfg.screenSize.x), static_cast<int>(cfg.screenSize.y));
  auto r = std::make_unique<eng::SdlRenderer>(target_->renderer(), rt::assetDir());
  r->textures().useDiskCache(defaultPictureCacheDir());
  r->setDrawing(false);
  renderer_ = r.get();
  cfg.renderer = std::move(r);
}

HeadlessScreenshot::~HeadlessScreenshot() = default;

void HeadlessScreenshot::beforeFrame(bool last) {
  if (!renderer_) return;
  renderer_->setDrawing(last);
  lastDrawn_ = last;
}

bool HeadlessScreenshot::saveMoment(eng::World& w, const std::string& name) {
  if (!renderer_) return true;
  w.events().layout();
  renderer_->setDrawing(true);
  renderer_->draw(w);
  // Back to what beforeFrame chose, so an extra picture doesn't leave drawing on for later frames.
  renderer_->setDrawing(lastDrawn_);
  return saveShot(*renderer_, momentFile(file_, name));
}

bool HeadlessScreenshot::finish(eng::World& w) {
  if (!renderer_) return true;
  if (!lastDrawn_) {  // the run ended without a bound: draw where it stopped
    w.events().layout();
    renderer_->setDrawing(true);
    renderer_->draw(w);
  }
  return saveShot(*renderer_, file_);
}

}  // namespace rt::app
