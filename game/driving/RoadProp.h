#pragma once
// What the road props (ToInteract, drumInteract, potInteract) share: when the car's
// "ColliderForinteract" touches one, it is knocked off the road, flies off with the car's
// speed and is removed 2 s later. Each prop adds only its own sound (and effect).
#include "engine/world/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/driving/CarController.h"

namespace rt {

class RoadProp : public eng::Script {
 public:
  // The physics layer a hit prop moves to, so that it no longer blocks the car.
  static constexpr int kHitLayer = 10;
  // Seconds a hit prop stays before it is removed.
  static constexpr float kLifeAfterHit = 2;

 protected:
  bool isdone = false;               // hit already
  eng::Ref<eng::Rigidbody2D> rb;     // its own rigid body, taken at start
 public:
  eng::Ref<CarController> car;       // whose speed sets how fast the prop flies off
  float x = 10;                      // kept for the scene; no step uses it
  float y = 3;                       // upward speed when hit

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) final;

  bool hit() const { return isdone; }

 protected:
  // The prop's own sound and effect when the car hits it.
  virtual void playHit() = 0;

  // The shared fields, in declared order, for a prop's Describe.
  template <class T>
  static void describeShared(eng::ScriptTypeBuilder<T>& t) {
    t.field("isdone", &RoadProp::isdone);
    t.field("rb", &RoadProp::rb);
    t.field("car", &RoadProp::car);
    t.field("x", &RoadProp::x);
    t.field("y", &RoadProp::y);
  }
};

}  // namespace rt
