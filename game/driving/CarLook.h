#pragma once
// Makes the driving scene's cars look like the car the child chose: each of `bodies` (the
// driven car's body, a car on the carrier) shows the picture of that car. Which car
// was chosen is game state `CarChoosed` (the car picker), or the preference "SelectedCar"
// (the assembly) when `fromPreference` is set, read as the assembly reads it (any number but
// 0 is car 1). A car number with no look of its own shows car 0.
#include "engine/render/sprite.h"
#include "engine/world/world.h"

namespace rt {

class CarLook : public eng::Script {
  RT_SCRIPT(CarLook)
 public:
  bool fromPreference = false;                  // false: game state CarChoosed; true: "SelectedCar"
  eng::List<eng::SpriteRef> looks;              // the body picture of each car, by its number
  eng::List<eng::Ref<eng::GameObject>> bodies;  // objects whose SpriteRenderer shows the car

  // The number of the chosen car, 0 when it has no look here.
  int chosen();
  void Awake() override;

  static void Describe(eng::ScriptTypeBuilder<CarLook>& t);
};

}  // namespace rt
