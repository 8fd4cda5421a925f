#include "engine/physics/collider_2d.h"

#include "engine/physics/physics_access.h"

namespace eng {

Collider2D::~Collider2D() {
  // The world takes colliders out before they go (PhysicsWorld::onObjectDestroying); this
  // covers a collider that never reached that point.
  if (link_.physics) link_.physics->forget(*this);
}

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

}  // namespace eng
