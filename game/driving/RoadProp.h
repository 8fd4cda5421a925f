#pragma once
// What the road props (ToInteract, drumInteract, potInteract) share: when the car's
// "ColliderForinteract" touches one, it is knocked off the road, flies off with the car's
// speed and is removed 2 s later.
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/driving/CarController.h"

namespace rt::road_prop {

// The physics layer a hit prop moves to, so that it no longer blocks the car.
constexpr int kHitLayer = 10;
// Seconds a hit prop stays before it is removed.
constexpr float kLifeAfterHit = 2;

// True when `prop` carries a 2D collider, `other` is the car's "ColliderForinteract" and the
// prop was not hit before.
bool canBeHit(const eng::Script& prop, const eng::Collider2D& other, bool isdone);

// Marks the prop hit, frees its rigid body and throws it forwards with two thirds of the
// car's signed speed and upwards with `y`, then removes it after kLifeAfterHit. The rigid
// body and the car are only reached when their step comes: a missing one stops the hit
// there, after the prop was already marked hit.
void knockOff(eng::Script& prop, bool& isdone, const eng::Ref<eng::Rigidbody2D>& rb, const eng::Ref<CarController>& car,
              float y);

}  // namespace rt::road_prop
