// rescue-town: starts the game. See --help.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/assets/input_player.h"
#include "engine/platform/os_services.h"
#include "game/game.h"

namespace {

// How long a headless run with an input script goes on after the script's last event, so
// that what the last command set off (a delayed scene load, a tween) shows in the trace.
constexpr double kAfterInputSeconds = 1.0;

int runHeadless(const rt::app::Options& o, std::optional<eng::InputPlayer> player) {
  eng::WorldConfig cfg;
  cfg.seed = o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  cfg.dataDir = o.dataDir.empty() ? rt::app::defaultDataDir() : o.dataDir;
  auto world = rt::makeGameWorld(std::move(cfg));
  if (!o.trace.empty() && !world->trace().open(o.trace)) {
    std::fprintf(stderr, "rescue-town: cannot write the trace file \"%s\"\n", o.trace.c_str());
    return 2;
  }

  bool loaded;
  int index = 0;
  const std::string& s = o.scene;
  if (s.empty()) {
    loaded = world->loadSceneNow(0);
  } else if (std::from_chars(s.data(), s.data() + s.size(), index).ptr == s.data() + s.size()) {
    loaded = world->loadSceneNow(index);
  } else {
    loaded = world->loadSceneNow(s);
  }
  if (!loaded) {
    std::fprintf(stderr, "rescue-town: there is no scene \"%s\" (see assets/scenes and --help)\n", s.c_str());
    return 2;
  }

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
    world->frame(eng::World::kHeadlessDt);
  }
  world->trace().flush();
  return 0;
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
  if (!o.headless) {
    std::fprintf(stderr, "rescue-town: the game window is not built yet; run it with --headless (see --help)\n");
    return 1;
  }
  // The input script is read and checked before the game starts.
  std::optional<eng::InputPlayer> player;
  if (!o.input.empty()) {
    eng::InputScriptParse script = eng::loadInputScript(o.input);
    if (!script.ok()) {
      for (const eng::InputScriptError& e : script.errors) std::fprintf(stderr, "rescue-town: %s\n", e.message().c_str());
      return 2;
    }
    player.emplace(std::move(script.script));
  }
  try {
    return runHeadless(o, std::move(player));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rescue-town: %s\n", e.what());
    return 2;
  }
}
