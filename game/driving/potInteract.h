#pragma once
// A pot on the road: the car knocks it off with a clatter.
#include "game/driving/RoadProp.h"

namespace rt {

class potInteract : public RoadProp {
  RT_SCRIPT(potInteract)
 public:
  static void Describe(eng::ScriptTypeBuilder<potInteract>& t);

 protected:
  void playHit() override;
};

}  // namespace rt
