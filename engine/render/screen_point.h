#pragma once
// Where an object shows on the screen, for anything that acts on objects through the
// pointer (the scripted input player, tests): screen pixels, origin bottom-left.
#include "engine/core/math.h"

namespace eng {

class WorldCore;
class GameObject;

// The centre of the object's UI rectangle (through its canvas), else of its 2D collider
// (also a disabled one), else of its sprite or quad (through the main camera), else its
// position. Lays the UI out first, so a rectangle moved this frame is read where it is.
vec2 screenPointOf(WorldCore& w, const GameObject& o);
// A world point through the main camera; without a main camera, the point itself.
vec2 screenPointOfWorld(WorldCore& w, vec3 world);

}  // namespace eng
