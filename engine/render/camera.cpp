/*
 * Converts points between screen, viewport and world space for an orthographic camera. Screen and
 * world are joined by way of viewport space, with pixelRect() giving its extent in pixels and
 * viewSize() its extent in world units. Both are worked out anew at each call.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/world_core.h"
#include "engine/render/draw_list.h"

namespace eng {

Camera* Camera::main(const WorldCore& world) { return world.service<DrawList>().mainCamera(); }

Rect Camera::pixelRect() const {
  const vec2 s = core().screenSize();
  return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::aspect() const {
  const Rect p = pixelRect();
  return p.height > 0 && p.width > 0 ? p.width / p.height : 1.0f;
}

vec3 Camera::forward() const { return transform().rotation() * vec3(0, 0, 1); }

vec3 Camera::ViewportToWorldPoint(vec3 v) const {
  const vec2 view = viewSize();
  // The viewport centre (0.5, 0.5) lies on the camera's axis; z is already in world units and is
  // not scaled.
  const vec3 local((v.x - 0.5f) * view.x, (v.y - 0.5f) * view.y, v.z);
  return transform().position() + transform().rotation() * local;
}

vec3 Camera::WorldToViewportPoint(vec3 w) const {
  const vec2 view = viewSize();
  const vec3 local = glm::inverse(transform().rotation()) * (w - transform().position());
  // A view of zero extent gives the centre, 0.5, rather than dividing by zero.
  return {view.x != 0 ? local.x / view.x + 0.5f : 0.5f, view.y != 0 ? local.y / view.y + 0.5f : 0.5f, local.z};
}

vec3 Camera::ScreenToViewportPoint(vec3 s) const {
  const Rect p = pixelRect();
  return {p.width != 0 ? (s.x - p.x) / p.width : 0, p.height != 0 ? (s.y - p.y) / p.height : 0, s.z};
}

vec3 Camera::ViewportToScreenPoint(vec3 v) const {
  const Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

vec3 Camera::ScreenToWorldPoint(vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
vec3 Camera::WorldToScreenPoint(vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

vec3 Camera::ScreenToPlane(vec2 screen, float planeZ) const {
  const vec3 origin = ScreenToWorldPoint(screen);
  const vec3 dir = forward();
  if (std::abs(dir.z) < 1e-6f) return {origin.x, origin.y, planeZ};  // looking along the plane
  // From z -10 to plane 0 with dir.z 0.5 the step is 20 units. A plane behind the camera gives a
  // negative step, and still a point.
  return origin + dir * ((planeZ - origin.z) / dir.z);
}

}  // namespace eng
