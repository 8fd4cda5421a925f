#include "app/window_main.h"

#include <chrono>
#include <cstdio>
#include <thread>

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

}  // namespace

std::string momentFile(const std::string& screenshot, const std::string& moment) {
  std::string base = screenshot;
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
  return base + "-" + moment + ".png";
}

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
  renderer->textures().useDiskCache(defaultPictureCacheDir());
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

int runWindowed(const Options& o, std::unique_ptr<Driver> player) {
  int code = 0;
  WindowedGame game = startWindowed(o, code);
  if (!game.world) return code;
  eng::SdlWindow* window = game.window.get();
  eng::World* world = game.world.get();
  eng::SdlRenderer& drawer = *game.drawer;

  const bool paced = !window->vsync();
  const bool bounded = o.frames || o.seconds;
  Clock::time_point last = Clock::now();
  for (long frame = 0;; ++frame) {
    const double clock = world->time().unscaledTime();
    if (o.frames && frame >= *o.frames) break;
    if (o.seconds && clock + 1e-9 >= *o.seconds) break;
    if (!bounded && player && player->endsRunWhenFinished() && player->finished() &&
        clock + 1e-6 >= player->finishedAt() + kAfterPlayerSeconds)
      break;
    if (world->os().quitRequested()) break;
    if (!window->pump(*world)) break;
    const Clock::time_point now = Clock::now();
    const float dt = frame == 0 ? eng::World::kHeadlessDt : std::chrono::duration<float>(now - last).count();
    last = now;
    if (player) player->feed(*world, clock + dt);
    if (driverFailed(player.get(), *world)) {
      traceWritten(o, *world);
      return kDriverFailedExit;
    }
    world->frame(dt);  // draws and shows the frame
    if (player)
      if (auto name = player->takeShot(); name && !o.screenshot.empty()) saveShot(drawer, momentFile(o.screenshot, *name));
    if (paced) std::this_thread::sleep_until(last + std::chrono::duration<double>(kPacedFrame));
  }
  const bool shotSaved = o.screenshot.empty() || saveShot(drawer, o.screenshot);
  const bool traced = traceWritten(o, *world);
  return shotSaved && traced ? 0 : 2;
}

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
