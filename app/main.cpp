// rescue-town: starts the game. See --help.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/driver.h"
#include "app/options.h"
#include "app/start.h"
#include "app/window_main.h"
#include "engine/assets/input_player.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "engine/platform/os_services.h"

namespace {

// How long a headless run with an input script goes on after the script's last event, so
// that what the last command set off (a delayed scene load, a tween) shows in the trace.
constexpr double kAfterInputSeconds = 1.0;

int runHeadless(const rt::app::Options& o, std::unique_ptr<rt::app::Driver> player) {
  eng::WorldConfig cfg = rt::app::baseConfig(o);
  // Nobody sees a headless run's adverts, so nobody could close them: a card takes itself
  // down after a short look and never holds the pointer (the window's card waits for a
  // grown-up instead).
  auto ads = std::make_unique<eng::StandInAds>();
  ads->setCardCloser(eng::StandInAds::CardCloser::Itself);
  cfg.ads = std::move(ads);
  rt::app::HeadlessScreenshot shot(o, cfg);
  int code = 0;
  auto world = rt::app::startWorld(o, std::move(cfg), code);
  if (!world) return code;

  const bool bounded = o.frames || o.seconds;
  for (long frame = 0;; ++frame) {
    const double clock = world->time().unscaledTime();
    if (o.frames && frame >= *o.frames) break;
    if (o.seconds && clock + 1e-9 >= *o.seconds) break;
    if (!bounded && player && player->finished() && clock + 1e-6 >= player->finishedAt() + kAfterInputSeconds)
      break;
    if (world->os().quitRequested()) break;
    // The clock this frame will have: Time adds the frame time the same way.
    if (player) player->feed(*world, clock + eng::World::kHeadlessDt);
    if (rt::app::driverFailed(player.get(), *world)) {
      rt::app::traceWritten(o, *world);
      return rt::app::kDriverFailedExit;
    }
    shot.beforeFrame((o.frames && frame + 1 >= *o.frames) ||
                     (o.seconds && clock + eng::World::kHeadlessDt + 1e-9 >= *o.seconds));
    world->frame(eng::World::kHeadlessDt);
    if (player)
      if (auto name = player->takeShot()) shot.saveMoment(*world, *name);
  }
  const bool shotSaved = shot.finish(*world);
  const bool traced = rt::app::traceWritten(o, *world);
  return shotSaved && traced ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = rt::app::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "rescue-town: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  const rt::app::Options& o = parsed.options;
  if (o.help) {
    std::fputs(rt::app::usage().c_str(), stdout);
    return 0;
  }
  // The input script or the plan is read and checked before the game starts.
  std::unique_ptr<rt::app::Driver> player;
  if (!o.autoplay.empty()) {
    std::vector<std::string> errors;
    player = rt::app::loadAutoplay(o.autoplay, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "rescue-town: %s\n", e.c_str());
    if (!player) return 2;
  }
  if (!o.input.empty()) {
    eng::InputScriptParse script = eng::loadInputScript(o.input);
    if (!script.ok()) {
      for (const eng::InputScriptError& e : script.errors) std::fprintf(stderr, "rescue-town: %s\n", e.message().c_str());
      return 2;
    }
    player = std::make_unique<rt::app::ScriptDriver>(std::move(script.script));
  }
  try {
    return o.headless ? runHeadless(o, std::move(player)) : rt::app::runWindowed(o, std::move(player));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rescue-town: %s\n", e.what());
    return 2;
  }
}
