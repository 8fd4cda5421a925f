#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}
}  // namespace

quat eulerToQuat(const vec3& d) {
  const vec3 r = glm::radians(d);
  const quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
  const quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
  const quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
  return qy * qx * qz;
}

vec3 quatToEuler(const quat& qIn) {
  const quat q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back out of it.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold z into y
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

vec3 moveTowards(const vec3& current, const vec3& target, float maxDistance) {
  const vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

// The spring is solved with the usual polynomial stand-in for exp(-omega*dt) (good to a
// fraction of a percent at any step length); a step that would carry the value past the
// target stops on it instead.
namespace {
constexpr float kShortestSmoothTime = 1e-4f;

float decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }
}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (deltaTime <= 0) return current;
  if (smoothTime <= 0) {
    velocity = 0;
    return target;
  }
  smoothTime = std::max(kShortestSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float e = decay(omega * deltaTime);
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;  // the target, brought within reach
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = goal + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {  // passed it
    out = target;
    velocity = 0;
  }
  return out;
}

vec3 smoothDamp(const vec3& current, const vec3& target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  if (deltaTime <= 0) return current;
  if (smoothTime <= 0) {
    velocity = vec3(0.0f);
    return target;
  }
  smoothTime = std::max(kShortestSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float e = decay(omega * deltaTime);
  vec3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float len = glm::length(change);
  if (len > maxChange) change *= maxChange / len;
  const vec3 goal = current - change;
  const vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  vec3 out = goal + (change + temp) * e;
  if (glm::dot(target - current, out - target) > 0) {  // passed it
    out = target;
    velocity = vec3(0.0f);
  }
  return out;
}

}  // namespace eng
