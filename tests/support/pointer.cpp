/*
 * Turns test gestures into pointer events, one event and one frame at a time, so a frame runs
 * before the next event is queued. Tap and drag are built from press, moveTo and release, which
 * all go through send.
 */
#include "tests/support/pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen_point.h"

namespace rt::test {

using namespace eng;

vec2 screenPointOfWorld(World& w, vec3 world) { return eng::screenPointOfWorld(w, world); }
vec2 screenPointOf(World& w, const GameObject& o) { return eng::screenPointOf(w, o); }

namespace {
void send(World& w, PointerAction a, vec2 screen) {
  w.input().queuePointer(a, screen);
  w.runFrames(1);
}
}  // namespace

void press(World& w, vec2 screen) { send(w, PointerAction::Down, screen); }
void moveTo(World& w, vec2 screen) { send(w, PointerAction::Move, screen); }
void release(World& w, vec2 screen) { send(w, PointerAction::Up, screen); }

void tap(World& w, vec2 screen) {
  press(w, screen);
  release(w, screen);
}

// The point is worked out once, before the press, so the release lands there even if the object
// moves meanwhile.
void tapObject(World& w, const GameObject& o) { tap(w, eng::screenPointOf(w, o)); }
void tapWorld(World& w, vec3 world) { tap(w, eng::screenPointOfWorld(w, world)); }

void drag(World& w, vec2 from, vec2 to, float seconds) {
  press(w, from);
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / World::kHeadlessDt)));
  // Counting from 1 skips the pressed point and makes the last factor 1: four steps give 0.25,
  // 0.5, 0.75 and 1.
  for (int i = 1; i <= steps; ++i) moveTo(w, from + (to - from) * (static_cast<float>(i) / steps));
  release(w, to);
}

}  // namespace rt::test
