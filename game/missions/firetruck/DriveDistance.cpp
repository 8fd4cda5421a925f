/*
 * Measures progress along x only, from the truck's position at Start.
 */
#include "game/missions/firetruck/DriveDistance.h"

#include <algorithm>

namespace rt {

void DriveDistance::Describe(eng::ScriptTypeBuilder<DriveDistance>& t) {
  t.field("truck", &DriveDistance::truck);
  t.field("end", &DriveDistance::end);
  t.field("bar", &DriveDistance::bar);
}

void DriveDistance::Start() {
  startX_ = truck->transform.position().x;
  Update();
}

void DriveDistance::Update() {
  const float length = end->transform.position().x - startX_;
  // From x 10 to 110, a truck at 35 gives 0.25; an end at or left of the start gives a full bar.
  const float done = length > 0 ? (truck->transform.position().x - startX_) / length : 1.0f;
  bar->SetValueWithoutNotify(std::clamp(done, 0.0f, 1.0f));
}

}  // namespace rt
