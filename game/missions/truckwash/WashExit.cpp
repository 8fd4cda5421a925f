/*
 * Watches the truck's x in Update; the closing drive to x 20 passes the default exitX of 15, which
 * triggers Toload.
 */
#include "game/missions/truckwash/WashExit.h"

#include "game/missions/truckwash/Washing.h"

namespace rt {

void WashExit::Describe(eng::ScriptTypeBuilder<WashExit>& t) {
  t.field("truck", &WashExit::truck);
  t.field("wash", &WashExit::wash);
  t.field("exitX", &WashExit::exitX);
}

void WashExit::Update() {
  if (left_ || truck->transform.position().x < exitX) return;
  left_ = true;
  setUpdating(false);
  wash->Toload();
}

}  // namespace rt
