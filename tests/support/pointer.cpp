#include "tests/support/pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/rect_transform.h"

namespace rt::test {

using namespace eng;

vec2 screenPointOfWorld(World& w, vec3 world) {
  if (const Camera* cam = w.mainCamera()) return vec2(cam->WorldToScreenPoint(world));
  return vec2(world);
}

vec2 screenPointOf(World& w, const GameObject& o) {
  if (const RectTransform* rt = o.findComponent<RectTransform>()) {
    w.events().layout();
    if (const Canvas* c = rt->canvas()) return c->worldToScreen(rt->worldCenter());
  }
  if (const Collider2D* col = o.findComponent<Collider2D>())  // also when disabled
    return screenPointOfWorld(w, o.transform.transformPoint(vec3(col->offset, 0)));
  if (const Drawable* d = o.findComponent<Drawable>())
    return screenPointOfWorld(w, o.transform.transformPoint(vec3(d->localRect().center(), 0)));
  return screenPointOfWorld(w, o.transform.position());
}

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

void tapObject(World& w, const GameObject& o) { tap(w, screenPointOf(w, o)); }
void tapWorld(World& w, vec3 world) { tap(w, screenPointOfWorld(w, world)); }

void drag(World& w, vec2 from, vec2 to, float seconds) {
  press(w, from);
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / World::kHeadlessDt)));
  for (int i = 1; i <= steps; ++i) moveTo(w, from + (to - from) * (static_cast<float>(i) / steps));
  release(w, to);
}

}  // namespace rt::test
