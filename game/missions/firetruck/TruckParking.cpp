#include "game/missions/firetruck/TruckParking.h"

#include <cmath>

namespace rt {

void TruckParking::Describe(eng::ScriptTypeBuilder<TruckParking>& t) {
  t.field("spot", &TruckParking::spot);
  t.field("bodies", &TruckParking::bodies);
  t.method("Park", &TruckParking::Park);
}

// The body is turned upright about its own origin and the wheels go round with it, so each
// stays where its joint holds it.
void TruckParking::Park() {
  if (bodies.count() == 0) return;
  eng::Transform& body = bodies[0]->transform();
  const eng::vec3 from = body.position();
  const eng::vec3 to = spot->transform.position();
  const float turn = -body.eulerAngles().z * 3.14159265f / 180.0f;
  const float c = std::cos(turn), s = std::sin(turn);
  for (const eng::Ref<eng::Rigidbody2D>& b : bodies) {
    eng::Transform& t = b->transform();
    const eng::vec3 rel = t.position() - from;
    t.setPosition({to.x + c * rel.x - s * rel.y, to.y + s * rel.x + c * rel.y, t.position().z});
    b->setVelocity({0, 0});
    b->setAngularVelocity(0);
    b->setBodyType(eng::RigidbodyType2D::Kinematic);
  }
  body.setEulerAngles({0, 0, 0});
}

}  // namespace rt
