/*
 * Derives a canvas's scale and size from its viewport and places its object to match. fit()
 * combines the camera's pose with scaleFactor(), while the rectangle and the point conversions go
 * through the same camera() choice, so they agree on one viewport. Results are computed on each
 * call from the current camera and fields.
 */
#include "engine/render/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world_core.h"

namespace eng {

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().findComponent<Canvas>()) return false;
  return true;
}

Camera* Canvas::camera() const {
  if (Camera* c = renderCamera.get()) return c;
  return Camera::main(core());
}

Rect Canvas::pixelRect() const {
  if (const Camera* c = camera()) return c->pixelRect();
  const vec2 s = core().screenSize();
  return {0, 0, s.x, s.y};
}

float Canvas::scaleFactor() const {
  const Rect p = pixelRect();
  if (p.width <= 0 || p.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float byWidth = std::log2(p.width / referenceResolution.x);
  const float byHeight = std::log2(p.height / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // The blend is linear in log2, so opposite ratios cancel: width at 2x and height at 0.5x with a
  // match of 0.5 give 2^0 = 1.
  return std::exp2(byWidth + (byHeight - byWidth) * m);
}

Rect Canvas::rect() const {
  const vec2 s = size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

void Canvas::fit() {
  if (!isRootCanvas()) return;
  Transform& t = transform();
  const float k = scaleFactor();
  float worldPerUnit;
  if (const Camera* cam = camera()) {
    const Transform& ct = cam->transform();
    t.setRotation(ct.rotation());
    t.setPosition(ct.position() + cam->forward() * planeDistance);
    const float h = cam->pixelRect().height;
    // The view is 2 * orthographicSize world units high: size 5 over 1000 pixels is 0.01 per
    // pixel, times k pixels per canvas unit.
    worldPerUnit = h > 0 ? 2 * cam->orthographicSize / h * k : k;
  } else {
    const Rect p = pixelRect();
    t.setRotation(glm::identity<quat>());
    t.setPosition(vec3(p.center(), 0));
    worldPerUnit = k;
  }
  const vec3 parentScale = t.parent() ? t.parent()->lossyScale() : vec3(1.0f);
  // Cancels the parent's scale; an axis where that is zero keeps the undivided value.
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  t.setLocalScale({div(worldPerUnit, parentScale.x), div(worldPerUnit, parentScale.y), div(worldPerUnit, parentScale.z)});
}

vec3 Canvas::screenToWorld(vec2 screen) const {
  if (const Camera* cam = camera()) return cam->ScreenToWorldPoint(vec3(screen, planeDistance));
  return {screen, transform().position().z};
}

vec2 Canvas::worldToScreen(vec3 w) const {
  if (const Camera* cam = camera()) return vec2(cam->WorldToScreenPoint(w));
  return vec2(w);
}

}  // namespace eng
