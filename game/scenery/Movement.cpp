#include "game/scenery/Movement.h"

namespace rt {

void Movement::Update() {
  eng::Transform& t = transform();
  const eng::vec3 p = t.position();
  if (p.x < kRemoveBelowX) world().destroy(gameObject());  // gone at the end of the frame
  t.setPosition(eng::moveTowards(p, {kGoalX, p.y, 0}, kSpeed * time().deltaTime()));
}

}  // namespace rt
