/*
 * Writes a debug line when an object named exactly "ForBoat", capitals included, enters the
 * trigger.
 */
#include "game/missions/boat/boatCollision.h"

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"

namespace rt {

void boatCollision::Describe(eng::ScriptTypeBuilder<boatCollision>&) {}

void boatCollision::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().name == "ForBoat") log().debug("2313");
}

}  // namespace rt
