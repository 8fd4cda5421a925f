#pragma once
// The fire truck's place below the burning floors. However fast the truck came and wherever
// it stopped after the brake at the end of the drive, the mission puts it here while the
// screen is black at its arrival, so that every child sees the same picture: the firefighter
// on the ladder in view and every flame within the jet's reach. Parked, the truck stays:
// its body and wheels are held still (kinematic) for the rest of the scene, so no key or
// leftover motor turn can roll it away from the fire.
#include "engine/physics/rigidbody_2d.h"
#include "engine/world/world.h"

namespace rt {

class TruckParking : public eng::Script {
  RT_SCRIPT(TruckParking)
 public:
  eng::Ref<eng::GameObject> spot;                // where the truck's body stands, upright
  eng::List<eng::Ref<eng::Rigidbody2D>> bodies;  // the truck's body first, then its wheels

  // Moves the body to the spot, upright, and the wheels with it (each keeps its place
  // beside the body), stills them all and holds them there.
  void Park();

  static void Describe(eng::ScriptTypeBuilder<TruckParking>& t);
};

}  // namespace rt
