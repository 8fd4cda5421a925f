#pragma once
// What the two tutorial-hand scripts (one target, a list of targets) share: the rhythm of the
// hint and the hand's glide and rest. After kWait seconds without a touch the hand glides from
// where it rests to its target, again and again for kShow seconds, then goes back and hides.
#include "engine/world/world.h"

namespace rt::hint {

inline constexpr float kWait = 6;      // seconds hidden before the hand shows
inline constexpr float kShow = 5;      // seconds of gliding
inline constexpr float kGlide = 1.5f;  // one glide to the target

// Shows the hand gliding to `to`, linear, again and again from where it is now. The end point
// is where the target is now; a target that moves later is not followed.
void glide(eng::GameObject& hand, eng::vec3 to);

// Where a resting point is given back: as a world position, or as a local one (the
// one-target hand takes its rest from the world position but gives it back locally, which
// agrees when its parent frame is the world's, as the scenes lay it out).
enum class Frame { World, Local };

// Stops the glide, puts the hand at its resting point and hides it.
void putAway(eng::GameObject& hand, eng::vec2 rest, Frame frame);

// Puts the hand at its resting point without stopping or hiding it.
void place(eng::GameObject& hand, eng::vec2 rest, Frame frame);

}  // namespace rt::hint
