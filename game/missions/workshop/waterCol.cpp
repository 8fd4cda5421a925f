/*
 * Counts a foam spot of the car wash as washed when a spray particle hits it, and ends the shower
 * step with the last one.
 */
#include "game/missions/workshop/waterCol.h"

#include "engine/physics/collider_2d.h"
#include "engine/render/ui/image.h"
#include "game/core/Scenes.h"
#include "game/missions/workshop/GameManagerNew.h"
#include "game/missions/workshop/MoveThingsNew.h"

namespace rt {

void waterCol::OnParticleCollision(eng::GameObject& other) {
  if (world().activeScene().name != scene::Washing.name || other.name != "WaterPump") return;
  print("col");
  gameObject().GetComponent<eng::Collider2D>()->setEnabled(false);
  gameObject().GetComponent<eng::Image>()->setEnabled(false);
  MoveThingsNew::forgetSpot(gameObject());
  GameManagerNew& gm = *GameManagerNew::instance;
  // With water at 1 this spot brings it to 0, and showerDone sets it back to 17.
  gm.water -= 1;
  // The pump item is the spray's object or holds it.
  if (gm.water <= 0) MoveThingsNew::showerDone(other.GetComponentInParent<MoveThingsNew>().get());
}

}  // namespace rt
