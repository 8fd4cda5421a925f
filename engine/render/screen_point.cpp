/*
 * Picks one point of an object and maps it to screen pixels, through its canvas or the main
 * camera. The first case that fits returns.
 */
#include "engine/render/screen_point.h"

#include "engine/core/world_core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/rect_transform.h"

namespace eng {

vec2 screenPointOfWorld(WorldCore& w, vec3 world) {
  if (const Camera* cam = Camera::main(w)) return vec2(cam->WorldToScreenPoint(world));
  return vec2(world);
}

vec2 screenPointOf(WorldCore& w, const GameObject& o) {
  if (const RectTransform* rt = o.findComponent<RectTransform>()) {
    w.service<ui::EventSystem>().layout();
    // A rectangle without a canvas falls through to the cases below.
    if (const Canvas* c = rt->canvas()) return c->worldToScreen(rt->worldCenter());
  }
  if (const Collider2D* col = o.findComponent<Collider2D>())
    return screenPointOfWorld(w, o.transform.transformPoint(vec3(col->offset(), 0)));
  if (const Drawable* d = o.findComponent<Drawable>())
    return screenPointOfWorld(w, o.transform.transformPoint(vec3(d->localRect().center(), 0)));
  return screenPointOfWorld(w, o.transform.position());
}

}  // namespace eng
