/*
 * Letterboxes the camera once at start: a 4:3 screen gives h = 1.333 / 1.55 = 0.86, with the
 * band's lower edge at 0.07.
 */
#include "game/missions/police/safe.h"

#include "engine/render/camera.h"

namespace rt {

void safe::Start() {
  const eng::vec2 screen = world().screenSize();
  const float a = screen.x / screen.y;
  if (!(a > kMinAspect && a < kMaxAspect)) return;
  const float h = a / kBandAspect;
  gameObject().GetComponent<eng::Camera>()->rect = eng::Rect(0, (1 - h) / 2, 1, h);
}

}  // namespace rt
