#pragma once
// A fish swimming across the river and back in again: from where it starts to the river's
// right end (x 68) when `isFish`, else to its left end (x -11), over `duration` seconds, then
// from the start again, for ever.
#include "engine/world/world.h"

namespace rt {

class fishControl : public eng::Script {
  RT_SCRIPT(fishControl)
 public:
  bool isFish = false;      // swims right when set, left otherwise
  float duration = 6;       // seconds for one swim
  eng::vec3 pos{0.0f};      // start position, recorded on start

  static constexpr float kRightEnd = 68, kLeftEnd = -11;

  void Start() override;

  static void Describe(eng::ScriptTypeBuilder<fishControl>& t);

 private:
  eng::Routine swim();
};

// One swim after another from `start` to world x `end`, linear, for as long as the object
// lives (a kill of its tweens ends it).
eng::Routine swimBackAndForth(eng::Transform& t, eng::vec3 start, float end, float duration);

}  // namespace rt
