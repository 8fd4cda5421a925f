#include "game/driving/RoadProp.h"

namespace rt {

void RoadProp::Start() { rb = gameObject().GetComponent<eng::Rigidbody2D>(); }

// Only the car's "ColliderForinteract" knocks a prop that carries a 2D collider, and only
// once. The prop is marked hit before anything that may be missing is used, so a prop whose
// car or rigid body is gone is still knocked only once.
void RoadProp::OnTriggerEnter2D(eng::Collider2D& other) {
  if (gameObject().findComponent<eng::Collider2D>() == nullptr || other.gameObject().name != "ColliderForinteract" ||
      isdone)
    return;
  playHit();
  isdone = true;
  gameObject().setLayer(kHitLayer);
  rb->setConstraints(eng::RigidbodyConstraints2D::None);
  rb->setVelocity({car->speed / 1.5f, y});
  world().destroy(gameObject(), kLifeAfterHit);
}

}  // namespace rt
