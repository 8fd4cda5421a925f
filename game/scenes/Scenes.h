#pragma once
// Scenes built in code.
#include "engine/core/world.h"
#include "game/scenes/SceneKit.h"

namespace rt {

void buildMainMenu(eng::World& w);  // index 0, "MainMenu": the title

}  // namespace rt
