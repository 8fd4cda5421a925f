/*
 * Sets the opening scene of a road once, on start: the group of cars is hung on the loading bed,
 * the chosen car and the carrier are switched on, and `carDrive` is cleared.
 */
#include "game/driving/StartPoint.h"

#include "game/core/GameManager.h"

namespace rt {

void StartPoint::Describe(eng::ScriptTypeBuilder<StartPoint>& t) {
  t.field("cars", &StartPoint::cars);
  t.field("truckCars", &StartPoint::truckCars);
  t.field("truck", &StartPoint::truck);
  t.field("allcars", &StartPoint::allcars);
  t.field("truckback", &StartPoint::truckback);
  t.field("carafterTruck", &StartPoint::carafterTruck);
  t.field("carsOntruck", &StartPoint::carsOntruck);
}

void StartPoint::Start() {
  GameManager& gm = GameManager::Instance();
  allcars->transform.setParent(&truckback->transform);
  allcars->transform.setPosition({0, 0, 0});
  allcars->SetActive(true);
  // Local to the new parent, so it has to follow setParent; it replaces the world position set
  // above.
  allcars->transform.setLocalPosition({0, 0, 0});  // at the loading bed's origin
  // CarChoosed must be a valid index into truckCars.
  truckCars[gm.CarChoosed]->SetActive(true);
  truck->SetActive(true);
  gm.carDrive = false;
}

}  // namespace rt
