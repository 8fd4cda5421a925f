#pragma once
// The start of a driving road: loads the chosen car (game state `CarChoosed`) onto the car
// carrier's loading bed and shows the carrier.
#include "engine/world/world.h"

namespace rt {

class StartPoint : public eng::Script {
  RT_SCRIPT(StartPoint)
 public:
  eng::List<eng::Ref<eng::GameObject>> cars;       // kept for the scene
  eng::List<eng::Ref<eng::GameObject>> truckCars;  // the cars as loaded on the carrier, by CarChoosed
  eng::Ref<eng::GameObject> truck;                 // the carrier
  eng::Ref<eng::GameObject> allcars;               // the group of cars on the carrier
  eng::Ref<eng::GameObject> truckback;             // the carrier's loading bed
  eng::Ref<eng::GameObject> carafterTruck;         // kept for the scene
  eng::Ref<eng::GameObject> carsOntruck;           // kept for the scene

  void Start() override;

  static void Describe(eng::ScriptTypeBuilder<StartPoint>& t);
};

}  // namespace rt
