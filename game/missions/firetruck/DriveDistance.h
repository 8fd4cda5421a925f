#pragma once
// The drive's distance display: a bar that fills, with a little truck on it, as the truck
// goes from where it stood when the display first showed to the end of the drive.
#include "engine/render/ui/slider.h"
#include "engine/world/world.h"

namespace rt {

class DriveDistance : public eng::Script {
  RT_SCRIPT(DriveDistance)
 public:
  eng::Ref<eng::GameObject> truck;  // what drives
  eng::Ref<eng::GameObject> end;    // the end of the drive
  eng::Ref<eng::Slider> bar;        // shows the way done, 0 to 1

  void Start() override;
  void Update() override;

  static void Describe(eng::ScriptTypeBuilder<DriveDistance>& t);

 private:
  float startX_ = 0;
};

}  // namespace rt
