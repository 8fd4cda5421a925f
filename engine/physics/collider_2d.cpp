#include "engine/physics/collider_2d.h"

#include "engine/physics/physics_access.h"

namespace eng {

Collider2D::~Collider2D() {
  // The world takes colliders out before they go (PhysicsWorld::onObjectDestroying); this
  // covers a collider that never reached that point.
  if (link_.physics) link_.physics->forget(*this);
}

void Collider2D::changed() {
  if (link_.physics) link_.physics->colliderChanged(*this);
}

void Collider2D::setOffset(vec2 o) {
  offset_ = o;
  changed();
}

void Collider2D::setIsTrigger(bool t) {
  isTrigger_ = t;
  changed();
}

void Collider2D::setFriction(float f) {
  friction_ = f;
  changed();
}

void Collider2D::setBounciness(float b) {
  bounciness_ = b;
  changed();
}

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

}  // namespace eng
