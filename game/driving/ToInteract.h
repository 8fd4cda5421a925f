#pragma once
// A wooden prop on the road: the car knocks it off with a wooden knock.
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/driving/CarController.h"

namespace rt {

class ToInteract : public eng::Script {
  RT_SCRIPT(ToInteract)
 private:
  bool isdone = false;               // hit already
  eng::Ref<eng::Rigidbody2D> rb;     // its own rigid body, taken at start
 public:
  eng::Ref<CarController> car;       // whose speed sets how fast the prop flies off
  float x = 10;                      // kept for the scene; no step uses it
  float y = 3;                       // upward speed when hit

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  bool hit() const { return isdone; }

  static void Describe(eng::ScriptTypeBuilder<ToInteract>& t);
};

}  // namespace rt
