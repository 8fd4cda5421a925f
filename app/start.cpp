/*
 * Builds the world of a run and puts it in its first scene, for the windowed and the headless loop
 * alike. A caller takes the base configuration, adds its own parts such as a renderer, and hands
 * it over to start the world; after the last frame it asks whether the trace was written whole. A
 * failure is one line on stderr and a result that leads to exit code 2.
 */
#include "app/start.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "game/core/Scenes.h"
#include "game/game.h"

namespace rt::app {

namespace {
constexpr SceneId kTitleScene = scene::MainMenu;  // where a run starts without --scene
}

eng::WorldConfig baseConfig(const Options& o) {
  eng::WorldConfig cfg;
  // Tests whether a seed was given, not its value, so --seed 0 is a seed like the others.
  cfg.seed = o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  cfg.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  return cfg;
}

std::unique_ptr<eng::World> startWorld(const Options& o, eng::WorldConfig cfg, int& exitCode) {
  // The trace opens with the world, before its preferences are read, so that what the start
  // logs is in it too.
  cfg.tracePath = o.trace;
  auto world = rt::makeGameWorld(std::move(cfg));
  if (!o.trace.empty() && !world->trace().opened()) {
    std::fprintf(stderr, "rescue-town: cannot write the trace file \"%s\"\n", o.trace.c_str());
    exitCode = 2;
    return nullptr;
  }
  const std::string& s = o.scene;
  const auto& list = world->buildList();
  const bool known = s.empty() || std::any_of(list.begin(), list.end(), [&](const eng::SceneEntry& e) {
                       // Compares the entry's own index, not its place in the list.
                       return o.sceneIndex ? e.index == *o.sceneIndex : e.name == s;
                     });
  if (!known) {
    std::fprintf(stderr, "rescue-town: there is no scene \"%s\" (indices run from 0 to %zu; see assets/scenes and --help)\n",
                 s.c_str(), list.empty() ? size_t(0) : list.size() - 1);
    // `exitCode` is written only on failure, so callers set it beforehand.
    exitCode = 2;
    return nullptr;
  }
  bool loaded;
  if (s.empty())
    loaded = world->loadSceneNow(kTitleScene.index);
  else if (o.sceneIndex)
    loaded = world->loadSceneNow(*o.sceneIndex);
  else
    loaded = world->loadSceneNow(s);
  if (!loaded) {
    std::fprintf(stderr, "rescue-town: the scene \"%s\" cannot be started\n", s.empty() ? std::string(kTitleScene.name).c_str() : s.c_str());
    exitCode = 2;
    return nullptr;
  }
  return world;
}

bool traceWritten(const Options& o, const eng::World& w) {
  if (o.trace.empty() || w.trace().writeError().empty()) return true;
  std::fprintf(stderr, "rescue-town: cannot write the trace file \"%s\" (%s); the trace is incomplete\n",
               o.trace.c_str(), w.trace().writeError().c_str());
  return false;
}

}  // namespace rt::app
