#pragma once
// The script-facing tween API. Each DO* function starts a tween of one property of one
// target towards an end value over `duration` seconds of game time and returns its Tween
// handle for options (delay, ease, loops, completion callback).
//
// - The start value is read when the tween starts: at its first frame after the delay,
//   not when it is created.
// - Transform tweens belong to the transform's GameObject; other tweens belong to the
//   object named as owner (the component whose colour is tweened, for instance). A tween
//   dies silently with its owner: no callback, no log line.
// - The default ease is OutQuad.
#include <concepts>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace eng {

class Transform;
class WorldCore;

// ---------------------------------------------------------------- position
Tween DOMove(Transform& t, vec3 end, float duration);       // world position
Tween DOLocalMove(Transform& t, vec3 end, float duration);  // local position
Tween DOMoveX(Transform& t, float end, float duration);     // one axis of the world position
Tween DOMoveY(Transform& t, float end, float duration);
Tween DOMoveZ(Transform& t, float end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
Tween DOLocalMoveZ(Transform& t, float end, float duration);

// ---------------------------------------------------------------- scale (local scale)
Tween DOScale(Transform& t, float end, float duration);  // all three axes to `end`
Tween DOScale(Transform& t, vec3 end, float duration);
Tween DOScaleX(Transform& t, float end, float duration);
Tween DOScaleY(Transform& t, float end, float duration);
Tween DOScaleZ(Transform& t, float end, float duration);

// ---------------------------------------------------------------- rotation
// Towards the rotation given by Euler angles in degrees, the shortest way (so a turn to
// 360 degrees is no turn at all).
Tween DORotate(Transform& t, vec3 eulerDegrees, float duration);       // world rotation
Tween DOLocalRotate(Transform& t, vec3 eulerDegrees, float duration);  // local rotation

// ---------------------------------------------------------------- jump
// The position moves from start to end with the tween's ease, and `numJumps` hops (at
// least 1) of height `jumpPower` are added to its height, each a parabola over an equal
// share of the eased progress. The jump lands exactly on `end`.
Tween DOJump(Transform& t, vec3 end, float jumpPower, int numJumps, float duration);       // world
Tween DOLocalJump(Transform& t, vec3 end, float jumpPower, int numJumps, float duration);  // local

// ---------------------------------------------------------------- shake
// Shakes the local position about the start in the x-y plane and ends exactly on it.
// int(vibrato x duration) segments (at least 2), so `vibrato` is shakes per second; each
// heads for an offset of length `strength` (per axis for the vector form) whose direction
// is the one before turned by 180 degrees plus a random angle within +-`randomness`
// degrees, drawn from world.random() when the shake is created. With fadeOut the offsets
// shrink linearly to 0; with snapping the shaken position is rounded to whole units. The
// tween's ease shapes each segment; with the default (OutQuad) the shake never leaves the
// strength (overshooting eases such as Back can).
Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform& t, float duration, vec3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);

// ---------------------------------------------------------------- colour
// A colour property owned by `owner` (a renderer's material colour, for instance).
Tween DOColor(Color& property, Object& owner, Color end, float duration);
Tween DOFade(Color& property, Object& owner, float alpha, float duration);  // alpha only

template <class C>
concept HasColor = std::derived_from<C, Object> && requires(C& c) {
  { c.color } -> std::same_as<Color&>;
};
template <class C>
concept HasOrthographicSize = std::derived_from<C, Object> && requires(C& c) {
  { c.orthographicSize } -> std::same_as<float&>;
};

// Any component with a public `Color color` (sprites, UI images, texts).
template <HasColor C>
Tween DOColor(C& c, Color end, float duration) {
  return DOColor(c.color, c, end, duration);
}
template <HasColor C>
Tween DOFade(C& c, float alpha, float duration) {
  return DOFade(c.color, c, alpha, duration);
}

// ---------------------------------------------------------------- numbers
Tween DOTo(float& value, Object& owner, float end, float duration);
template <HasOrthographicSize C>
Tween DOOrthoSize(C& camera, float end, float duration) {
  return DOTo(camera.orthographicSize, camera, end, duration);
}
// A number read and written through functions, in the tweens of `world`. It has no owner
// object: it lives until it is done, killed or all the world's tweens are killed.
Tween DOTo(WorldCore& world, std::function<float()> get, std::function<void(float)> set, float end, float duration);

// ---------------------------------------------------------------- kill
// Stops the target's tweens where they are, without their callbacks; returns how many.
// The tweens of a transform are those of its GameObject.
int DOKill(Transform& t);
int DOKill(Object& target);
// Stops every tween of the world where it is, without callbacks.
void KillAll(WorldCore& world);

}  // namespace eng
