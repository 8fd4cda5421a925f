#include "app/start.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

#include "game/game.h"

namespace rt::app {

eng::WorldConfig baseConfig(const Options& o) {
  eng::WorldConfig cfg;
  cfg.seed = o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  cfg.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  return cfg;
}

std::unique_ptr<eng::World> startWorld(const Options& o, eng::WorldConfig cfg, int& exitCode) {
  auto world = rt::makeGameWorld(std::move(cfg));
  if (!o.trace.empty() && !world->trace().open(o.trace)) {
    std::fprintf(stderr, "rescue-town: cannot write the trace file \"%s\"\n", o.trace.c_str());
    exitCode = 2;
    return nullptr;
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
    exitCode = 2;
    return nullptr;
  }
  return world;
}

}  // namespace rt::app
