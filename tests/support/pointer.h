#pragma once
// Pointer input for tests: every helper queues raw pointer events on the world's input and
// steps frames, so taps and drags take the same path as a finger on the screen.
#include "engine/world/world.h"

namespace rt::test {

// Where an object shows on the screen and where a world point shows: the engine's
// eng::screenPointOf and eng::screenPointOfWorld (engine/render/screen_point.h).
eng::vec2 screenPointOf(eng::World& w, const eng::GameObject& o);
eng::vec2 screenPointOfWorld(eng::World& w, eng::vec3 world);

// Each of these queues one event and runs one frame.
void press(eng::World& w, eng::vec2 screen);
void moveTo(eng::World& w, eng::vec2 screen);
void release(eng::World& w, eng::vec2 screen);

// Press, a frame, release, a frame.
void tap(eng::World& w, eng::vec2 screen);
void tapObject(eng::World& w, const eng::GameObject& o);
void tapWorld(eng::World& w, eng::vec3 world);
// Press at `from`, one move a frame along the straight line for `seconds` of the headless
// clock (at least one move), ending on `to`, then the release at `to`.
void drag(eng::World& w, eng::vec2 from, eng::vec2 to, float seconds);

}  // namespace rt::test
