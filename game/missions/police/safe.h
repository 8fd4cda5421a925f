#pragma once
// On a camera: on screens of about 4:3 (width over height strictly between 1.3 and 1.4) the
// camera draws into a band centred vertically, as tall as a 1.55 screen of that width would
// be, with black above and below. Other screens keep the viewport the scene gave.
#include "engine/world/world.h"

namespace rt {

class safe : public eng::Script {
  RT_SCRIPT(safe)
 public:
  static constexpr float kMinAspect = 1.3f, kMaxAspect = 1.4f;  // both ends excluded
  static constexpr float kBandAspect = 1.55f;

  void Start() override;
};

}  // namespace rt
