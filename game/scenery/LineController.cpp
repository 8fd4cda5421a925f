/*
 * Passes the positions of a list of objects to a line renderer each frame, using the list
 * SetUpLines took last.
 */
#include "game/scenery/LineController.h"

namespace rt {

void LineController::Describe(eng::ScriptTypeBuilder<LineController>& t) {
  t.field("lr", &LineController::lr);
  t.field("points", &LineController::points);
  t.field("points2", &LineController::points2);
  t.field("set", &LineController::set);
}

void LineController::Start() {
  // Must come before the call, which returns at once while this is false.
  set = true;
  SetUpLines(points2);
}

void LineController::SetUpLines(const eng::List<eng::Ref<eng::GameObject>>& point) {
  if (!set) return;
  // Update writes one position per entry, so the counts must match.
  lr->setPositionCount(point.count());
  lr->startWidth = kStartWidth;
  lr->endWidth = kEndWidth;
  points = point;
}

void LineController::Update() {
  if (!set) return;
  for (int i = 0; i < points.count(); ++i) lr->SetPosition(i, points[i]->transform.position());
}

}  // namespace rt
