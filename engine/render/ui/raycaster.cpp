/*
 * Finds the topmost object under a screen point. For UI, canvasesInOrder() and graphicsOf() list
 * candidates back to front, raycastUI() walks both in reverse and stops at the first graphic hit,
 * and uiHandlerFor() climbs from there to an object that can react. raycastWorld() has no ordered
 * list and keeps the best sort key while it goes over the colliders. raycast() turns to it only
 * when no graphic was hit.
 */
#include "engine/render/ui/raycaster.h"

#include <algorithm>

#include "engine/core/world_core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/graphic.h"
#include "engine/render/ui/slider.h"

namespace eng::ui {

namespace {

void collectCanvases(const GameObject& o, std::vector<Canvas*>& out) {
  if (!o.activeInHierarchy()) return;
  if (Canvas* c = o.findComponent<Canvas>()) {
    if (c->enabled()) out.push_back(c);
    return;  // canvases below it are part of it
  }
  for (const Transform* ch : o.transform.children()) collectCanvases(ch->gameObject(), out);
}

void collectGraphics(const GameObject& o, std::vector<Graphic*>& out) {
  if (!o.activeInHierarchy()) return;
  // An object's own graphics are listed before its children's, so the children lie on top.
  for (Graphic* g : o.findComponents<Graphic>())
    if (g->enabled()) out.push_back(g);
  for (const Transform* ch : o.transform.children()) collectGraphics(ch->gameObject(), out);
}

}  // namespace

std::vector<Canvas*> canvasesInOrder(const WorldCore& world) {
  std::vector<Canvas*> out;
  for (const GameObject* r : world.roots()) collectCanvases(*r, out);
  // The sort is stable, so canvases with equal sortingOrder keep the hierarchy order they were
  // collected in.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<Graphic*> graphicsOf(const Canvas& canvas) {
  std::vector<Graphic*> out;
  collectGraphics(canvas.gameObject(), out);
  return out;
}

GameObject* uiHandlerFor(GameObject& hit) {
  for (Transform* t = &hit.transform; t; t = t->parent()) {
    GameObject& o = t->gameObject();
    for (const auto& c : o.components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || !b->isActiveAndEnabled()) continue;
      // Interactability is not tested, so an enabled button that is not interactable still takes
      // the hit instead of passing it to a parent.
      if (dynamic_cast<Button*>(b) || dynamic_cast<Slider*>(b) || dynamic_cast<Script*>(b)) return &o;
    }
  }
  return nullptr;
}

PointerHit raycastUI(const WorldCore& world, vec2 screen) {
  const std::vector<Canvas*> canvases = canvasesInOrder(world);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    if (!(*c)->containsScreenPoint(screen)) continue;
    const vec3 p = (*c)->screenToWorld(screen);
    const std::vector<Graphic*> graphics = graphicsOf(**c);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!(*g)->Raycast(vec2(p))) continue;
      GameObject& o = (*g)->gameObject();
      return {&o, uiHandlerFor(o), *c, p, true};
    }
  }
  return {};
}

PointerHit raycastWorld(const WorldCore& world, vec2 screen) {
  const Camera* cam = Camera::main(world);
  if (!cam || !cam->containsScreenPoint(screen)) return {};
  const vec3 p = cam->ScreenToWorldPoint(screen);
  const vec3 camPos = cam->transform().position(), fwd = cam->forward();

  struct Key {
    int layer, order;
    float depth;
  };
  auto keyOf = [&](const GameObject& o) {
    // Depth is measured along the camera's forward axis, not as straight distance: an offset of
    // (3, 0, 10) with forward (0, 0, 1) gives 10.
    Key k{SortingLayers::kDefault, 0, glm::dot(o.transform.position() - camPos, fwd)};
    // The first enabled drawable in component order sets the layer and order; later ones on the
    // object are ignored.
    for (const Drawable* d : o.findComponents<Drawable>()) {
      if (!d->enabled()) continue;
      k.layer = d->sortingLayerID();
      k.order = d->sortingOrder;
      break;
    }
    return k;
  };
  GameObject* best = nullptr;
  Key bestKey{};
  // Creation order: on a full tie the later object wins, as it draws later.
  for (Collider2D* c : world.findObjectsOfType<Collider2D>()) {
    if (!c->OverlapPoint(vec2(p))) continue;
    GameObject& o = c->gameObject();
    // Another collider of the current best object would yield the same key.
    if (&o == best) continue;
    const Key k = keyOf(o);
    // Order outranks depth: in one layer, order 2 at depth 9 beats order 1 at depth 3. The <= lets
    // the later of two equal candidates win.
    const bool above = !best || k.layer > bestKey.layer ||
                       (k.layer == bestKey.layer &&
                        (k.order > bestKey.order || (k.order == bestKey.order && k.depth <= bestKey.depth)));
    if (above) {
      best = &o;
      bestKey = k;
    }
  }
  if (!best) return {};
  return {best, best, nullptr, cam->ScreenToPlane(screen, 0), false};
}

PointerHit raycast(const WorldCore& world, vec2 screen) {
  if (PointerHit h = raycastUI(world, screen)) return h;
  return raycastWorld(world, screen);
}

}  // namespace eng::ui
