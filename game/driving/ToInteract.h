#pragma once
// A wooden prop on the road: the car knocks it off with a wooden knock.
#include "game/driving/RoadProp.h"

namespace rt {

class ToInteract : public RoadProp {
  RT_SCRIPT(ToInteract)
 public:
  static void Describe(eng::ScriptTypeBuilder<ToInteract>& t);

 protected:
  void playHit() override;
};

}  // namespace rt
