#include "engine/core/math.h"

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

}  // namespace eng
