/*
 * Reports enabled changes to the world's DrawList and builds the back-to-front order: drawOrder
 * collects enabled drawables, then sortForDrawing sorts them by drawsBefore.
 */
#include "engine/render/drawable.h"

#include <algorithm>

#include "engine/core/world_core.h"
#include "engine/render/draw_list.h"

namespace eng {

void Drawable::onEnabledChanged() {
  if (hasObject()) core().service<DrawList>().takingChanged(*this);
}

Bounds Drawable::bounds() const { return boundsOfLocalRect(transform().localToWorld(), localRect()); }

bool drawsBefore(const Drawable& a, const Drawable& b) {
  const int la = a.sortingLayerID(), lb = b.sortingLayerID();
  // The layer outranks the order: "Drag" (3) at order 0 still draws after "Work" (2) at order 99.
  if (la != lb) return la < lb;
  return a.sortingOrder < b.sortingOrder;
}

void sortForDrawing(std::vector<Drawable*>& renderers) {
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const Drawable* a, const Drawable* b) { return drawsBefore(*a, *b); });
}

std::vector<Drawable*> drawOrder(const WorldCore& world) {
  std::vector<Drawable*> out;
  // Ties keep the order found here, so this relies on the search returning creation order.
  for (Drawable* d : world.findObjectsOfType<Drawable>())
    if (d->enabled()) out.push_back(d);
  sortForDrawing(out);
  return out;
}

}  // namespace eng
