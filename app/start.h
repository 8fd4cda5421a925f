#pragma once
// What every run of rescue-town does before its frame loop, windowed or headless.
#include <memory>

#include "app/options.h"
#include "engine/world/world.h"

namespace rt::app {

// The options' seed (else from the clock) and data folder (else the user's).
eng::WorldConfig baseConfig(const Options& o);
// The game's world from `cfg`, writing the options' trace, in the options' start scene.
// nullptr when it cannot start: the reason is on stderr and `exitCode` says how to leave.
std::unique_ptr<eng::World> startWorld(const Options& o, eng::WorldConfig cfg, int& exitCode);
// At the end of a run: false, with one line on stderr, when the options' trace could not be
// written whole (a full disk); the run then exits non-zero.
bool traceWritten(const Options& o, const eng::World& w);

}  // namespace rt::app
