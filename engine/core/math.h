#pragma once
// Vector, rotation and colour types shared by the whole engine.
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using mat4 = glm::mat4;

// RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Euler angles in degrees, applied as rotation about z, then x, then y (the usual
// convention of 2D/3D game editors, so a turn of 180 about y mirrors a sprite).
quat eulerToQuat(const vec3& degrees);
vec3 quatToEuler(const quat& q);  // each angle in [0, 360)

// Moves `current` in a straight line towards `target` by at most `maxDistance` (units),
// landing exactly on the target when it is that close. A negative distance moves away.
vec3 moveTowards(const vec3& current, const vec3& target, float maxDistance);

// One step of a critically damped spring from `current` towards `target`: it closes most
// of the gap in about `smoothTime` seconds without overshooting. `velocity` (units per
// second) is the spring's state, kept by the caller from step to step. `maxSpeed` caps the
// speed (units per second). With smoothTime 0 a step of any positive length lands on the
// target and leaves velocity at zero; a step of no time (deltaTime 0, the game paused)
// leaves current where it is.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
vec3 smoothDamp(const vec3& current, const vec3& target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace eng
