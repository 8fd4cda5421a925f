#pragma once
// On the fire truck: its trigger meets the bridge (the bridge halves start to fall), water
// pickups on the road (the tank fills) and the collider named "EndCollider" at the burning
// building (the drive ends and the truck brakes). Each of these acts once: its collider is
// switched off at the first contact.
#include "engine/world/world.h"
#include "game/driving/CarInput.h"

namespace rt {

class forCollision : public eng::Script {
  RT_SCRIPT(forCollision)
 public:
  eng::Ref<eng::GameObject> Truck;       // kept for the scene; no step uses it
  eng::Ref<eng::GameObject> bridge1;     // the two halves of the bridge, with animators
  eng::Ref<eng::GameObject> bridge2;
  eng::Ref<eng::GameObject> waterLayer;  // kept for the scene; no step uses it
  eng::Ref<CarInput> car;                // the truck's driving input

  void OnTriggerEnter2D(eng::Collider2D& c) override;

  static void Describe(eng::ScriptTypeBuilder<forCollision>& t);
};

}  // namespace rt
