/*
 * Decides whether a graphic takes the pointer by mapping the point into the object's local space
 * and testing its rectangle there, which fails without a RectTransform.
 */
#include "engine/render/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/render/ui/rect_transform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return gameObject().findComponent<RectTransform>(); }

bool Graphic::Raycast(vec2 p) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  vec2 local;
  return worldToLocal2D(transform().localToWorld(), p, local) && rt->rect().contains(local);
}

}  // namespace eng
