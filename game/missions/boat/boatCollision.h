#pragma once
// A trigger probe on the boat: writes 2313 to the debug log when the object named "ForBoat"
// enters it. Nothing reads the number.
#include "engine/world/world.h"

namespace rt {

class boatCollision : public eng::Script {
  RT_SCRIPT(boatCollision)
 public:
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::ScriptTypeBuilder<boatCollision>& t);
};

}  // namespace rt
