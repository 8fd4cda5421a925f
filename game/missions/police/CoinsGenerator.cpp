#include "game/missions/police/CoinsGenerator.h"

#include "engine/platform/prefs.h"
#include "game/core/PrefKeys.h"
#include "game/missions/police/MoveCoins.h"

namespace rt {

void CoinsGenerator::Describe(eng::ScriptTypeBuilder<CoinsGenerator>& t) {
  t.field("startingPosition", &CoinsGenerator::startingPosition);
  t.field("endingPosition", &CoinsGenerator::endingPosition);
  t.field("parent", &CoinsGenerator::parent);
  t.field("coin", &CoinsGenerator::coin);
  t.field("speed", &CoinsGenerator::speed);
  t.field("randomDifference", &CoinsGenerator::randomDifference);
  t.field("waitInGenerate", &CoinsGenerator::waitInGenerate);
  t.field("tempCoins", &CoinsGenerator::tempCoins);
  t.field("totalNumOfCoins", &CoinsGenerator::totalNumOfCoins);
  t.method("Add", &CoinsGenerator::Add);
}

void CoinsGenerator::Start() { instance = eng::Ref<CoinsGenerator>(this); }

void CoinsGenerator::Add() {
  totalNumOfCoins = world().prefs().GetInt(keys::TotalCoinsEarned);
  StartCoroutine(InstentiateCoins());
}

// Coin n is due n x waitInGenerate after the start: each wait runs to the next coin's due
// time, so the frames' steps do not add up and the shower takes its 2.5 s.
eng::Routine CoinsGenerator::InstentiateCoins() {
  const double start = time().time();
  for (int n = 1; n <= kCoinsPerShower; ++n) {
    co_await eng::WaitForSeconds(static_cast<float>(start + n * double(waitInGenerate) - time().time()));
    eng::Transform& under = parent->transform;
    eng::GameObject& copy = world().instantiate(*coin, &under);
    copy.transform.setPosition(under.localPosition);
    copy.transform.setRotation(glm::identity<eng::quat>());
    copy.GetComponent<MoveCoins>()->target = endingPosition;
    copy.SetActive(true);
    tempCoins = copy.ref();
  }
}

}  // namespace rt
