/*
 * A coroutine begun in Start sets startMove after the wait, and Update leaves the coin where it is
 * until then.
 */
#include "game/missions/police/MoveCoins.h"

namespace rt {

void MoveCoins::Describe(eng::ScriptTypeBuilder<MoveCoins>& t) {
  t.field("speed", &MoveCoins::speed);
  t.field("target", &MoveCoins::target);
  t.field("startMove", &MoveCoins::startMove);
}

void MoveCoins::Start() { StartCoroutine(stillThenFly()); }

eng::Routine MoveCoins::stillThenFly() {
  co_await eng::WaitForSeconds(kStill);
  startMove = true;
  // At the default speed of 2, the coin covers about 0.6 units in these 0.3 s.
  world().destroy(gameObject(), kFlight);
}

void MoveCoins::Update() {
  if (!startMove) return;
  eng::Transform& t = transform();
  t.setPosition(eng::moveTowards(t.position(), target->transform.position(), speed * time().deltaTime()));
}

}  // namespace rt
