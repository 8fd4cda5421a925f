#pragma once
// The game on top of the engine: its build list of scenes and a world set up to run it.
#include <memory>
#include <string>
#include <vector>

#include "engine/world/world.h"

namespace rt {

// The build list of assets/scenes/build.json: every scene with its index and name, made
// from its scene file. Throws eng::SceneError when the list is refused (see build_list.h).
std::vector<eng::SceneEntry> buildList();

// A world with the game's build list and settings, not yet in any scene.
std::unique_ptr<eng::World> makeGameWorld(eng::WorldConfig config);

// Puts every piece of state that lives for the whole application run (the game state and
// the scripts' static instances) back to how a fresh start has it: every room's newLaunch
// (game/room.h). A real run never needs this; tests use it to begin each case as a new launch.
void resetApplicationState();

// Folder of the shipped assets: $RESCUE_TOWN_ASSETS, else the source tree's assets/.
std::string assetDir();

}  // namespace rt
