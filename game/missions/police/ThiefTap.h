#pragma once
// The tap test the chase scripts share: the pointer went down in this frame on the world
// point (x, y, 0) inside the bounds of a thief's 2D collider. A hidden thief, or one whose
// collider is off, is never hit. A press on a UI element that takes the pointer (a button,
// a card of the row, an open panel) belongs to that element, as the engine's pointer
// dispatch has it, so it never also catches a thief behind it: pictures shown over a thief
// as looks (a hand hint, a dimming image) leave their raycastTarget off.
#include "engine/world/world.h"

namespace rt {

bool pressedOnThief(eng::World& world, const eng::GameObject& thief);

}  // namespace rt
