#pragma once
// One time of day of a driving scene (the day, the sunset, the night): while its object is
// active the scene's sky is `sky`, and `show` (pieces that live elsewhere in the scene: a
// tint over the camera's view, the car's headlights) are shown with it. What stands along
// the road at that time (street lamps) is the object's own children. The scene-content
// chooser (`Load`) activates the one of the chosen mode.
#include "engine/render/material.h"
#include "engine/world/world.h"

namespace rt {

class TimeOfDay : public eng::Script {
  RT_SCRIPT(TimeOfDay)
 public:
  eng::Material sky;                          // the scene's sky while this time of day shows
  eng::List<eng::Ref<eng::GameObject>> show;  // shown with it

  void OnEnable() override;

  static void Describe(eng::ScriptTypeBuilder<TimeOfDay>& t);
};

}  // namespace rt
