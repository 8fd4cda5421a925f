#include "engine/physics/box_collider_2d.h"

#include "engine/core/game_object.h"

namespace eng {

Bounds BoxCollider2D::bounds() const {
  if (!live()) return Bounds::nothing();
  return boundsOfLocalRect(transform().localToWorld(), localRect());
}

bool BoxCollider2D::OverlapPoint(vec2 p) const {
  if (!live()) return false;
  // Into the box's own space, so a turned or scaled box is tested as it lies.
  vec2 local;
  return worldToLocal2D(transform().localToWorld(), p, local) && localRect().contains(local);
}

}  // namespace eng
