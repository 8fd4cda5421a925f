#pragma once
// The tap test the chase scripts share: the pointer went down in this frame on the world
// point (x, y, 0) inside the bounds of a thief's 2D collider. A hidden thief, or one whose
// collider is off, is never hit.
#include "engine/world/world.h"

namespace rt {

bool pressedOnThief(eng::World& world, const eng::GameObject& thief);

}  // namespace rt
