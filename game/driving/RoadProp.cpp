#include "game/driving/RoadProp.h"

namespace rt::road_prop {

bool canBeHit(const eng::Script& prop, const eng::Collider2D& other, bool isdone) {
  return prop.gameObject().findComponent<eng::Collider2D>() != nullptr &&
         other.gameObject().name == "ColliderForinteract" && !isdone;
}

void knockOff(eng::Script& prop, bool& isdone, const eng::Ref<eng::Rigidbody2D>& rb, const eng::Ref<CarController>& car,
              float y) {
  isdone = true;
  prop.gameObject().layer = kHitLayer;
  rb->setConstraints(eng::RigidbodyConstraints2D::None);
  rb->setVelocity({car->speed / 1.5f, y});
  prop.world().destroy(prop.gameObject(), kLifeAfterHit);
}

}  // namespace rt::road_prop
