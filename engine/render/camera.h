#pragma once
// An orthographic camera. It looks along its forward axis (+z for an unrotated camera),
// shows `orthographicSize` world units above and below its centre, and draws into its
// viewport rectangle of the screen. The camera's scale is ignored.
//
// Points come in three spaces:
//   screen:   pixels, origin bottom-left of the whole screen;
//   viewport: 0..1 across and up the camera's own rectangle;
//   world:    scene units.
// In screen and viewport points, z is the distance in front of the camera along its forward
// axis; world -> screen/viewport returns that distance in z.
#include "engine/core/component.h"
#include "engine/render/geometry.h"

namespace eng {

class WorldCore;

class Camera : public ComponentOf<Camera, Behaviour> {
 public:
  float orthographicSize = 5;                   // half the view height in world units
  Rect rect{0, 0, 1, 1};                        // viewport rectangle, normalised to the screen
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // clears the viewport when there is no sky
  float depth = 0;                              // cameras draw in increasing depth

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main(const WorldCore& world);

  // The viewport in screen pixels.
  Rect pixelRect() const;
  // Width over height of the viewport in pixels (1 for an empty viewport).
  float aspect() const;
  // World size of the visible area.
  vec2 viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }
  vec3 forward() const;

  vec3 ScreenToWorldPoint(vec3 screen) const;
  vec3 ScreenToWorldPoint(vec2 screen) const { return ScreenToWorldPoint(vec3(screen, 0)); }
  vec3 WorldToScreenPoint(vec3 world) const;
  vec3 ViewportToWorldPoint(vec3 viewport) const;
  vec3 WorldToViewportPoint(vec3 world) const;
  vec3 ScreenToViewportPoint(vec3 screen) const;
  vec3 ViewportToScreenPoint(vec3 viewport) const;

  // Where the ray through a screen point meets the world plane z = `planeZ` (for an
  // unrotated camera: the point (x, y, planeZ)).
  vec3 ScreenToPlane(vec2 screen, float planeZ = 0) const;
  // True when the screen point lies inside this camera's viewport.
  bool containsScreenPoint(vec2 screen) const { return pixelRect().contains(screen); }
};

}  // namespace eng
