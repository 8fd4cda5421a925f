#include "game/missions/police/forDinoRobbery.h"

#include "game/missions/police/CoinsGenerator.h"
#include "game/missions/police/RobberyKit.h"

namespace rt {

void forDinoRobbery::Describe(eng::ScriptTypeBuilder<forDinoRobbery>& t) {
  t.field("locker", &forDinoRobbery::locker);
  t.field("smokeparticle", &forDinoRobbery::smokeparticle);
  t.field("dino", &forDinoRobbery::dino);
  t.field("bg", &forDinoRobbery::bg);
  t.field("moneyBundle", &forDinoRobbery::moneyBundle);
  t.field("firstscene", &forDinoRobbery::firstscene);
  t.field("bankscene", &forDinoRobbery::bankscene);
  t.field("legs", &forDinoRobbery::legs);
  t.field("arms", &forDinoRobbery::arms);
  t.field("light1", &forDinoRobbery::light1);
  t.field("light2", &forDinoRobbery::light2);
  t.field("dino1", &forDinoRobbery::dino1);
  t.field("dino2", &forDinoRobbery::dino2);
  t.field("openMouth", &forDinoRobbery::openMouth);
  t.field("closemouth", &forDinoRobbery::closemouth);
  t.method("forLocker", &forDinoRobbery::forLocker);
  t.method("forMoney", &forDinoRobbery::forMoney);
  t.method("foroutgoing", &forDinoRobbery::foroutgoing);
  t.method("forBG", &forDinoRobbery::forBG);
  t.method("forscene", &forDinoRobbery::forscene);
  t.method("forLegsAnimation", &forDinoRobbery::forLegsAnimation);
}

void forDinoRobbery::Start() { StartCoroutine(robbery()); }

// The steps at their times from the start. Each stands on its own, as a delayed call would:
// one that finds something missing is one log line, and the robbery goes on with the next.
eng::Routine forDinoRobbery::robbery() {
  struct Step {
    float at;
    const char* name;
    void (forDinoRobbery::*run)();
  };
  static constexpr Step kSteps[] = {
      {kLegsStop, "forLegsAnimation", &forDinoRobbery::forLegsAnimation},
      {kLocker, "forLocker", &forDinoRobbery::forLocker},
      {kMoney, "forMoney", &forDinoRobbery::forMoney},
      {kOutgoing, "foroutgoing", &forDinoRobbery::foroutgoing},
      {kFade, "forBG", &forDinoRobbery::forBG},
      {kScene, "forscene", &forDinoRobbery::forscene},
  };
  const double start = time().time();
  for (const Step& step : kSteps) {
    co_await eng::WaitUntil(start + step.at);
    world().guard(*this, step.name, [&] { (this->*step.run)(); });
  }
}

// The robber stands still.
void forDinoRobbery::forLegsAnimation() {
  // Legs and arms stay frozen from 2 s until foroutgoing releases them at 5 s.
  robbery::setAnimator(legs, false);
  robbery::setAnimator(arms, false);
}

// The vault opens: smoke, alarm lights, the robber's mouth falls open.
void forDinoRobbery::forLocker() {
  robbery::setAnimator(locker, true);
  smokeparticle->SetActive(true);
  robbery::setAnimator(light1, true);
  robbery::setAnimator(light2, true);
  closemouth->SetActive(false);
  openMouth->SetActive(true);
}

// The generator's instance must exist by 2.5 s, as it is used without a test.
void forDinoRobbery::forMoney() { CoinsGenerator::instance->Add(); }

// The robber walks off with the money.
void forDinoRobbery::foroutgoing() {
  moneyBundle->SetActive(false);
  dino->GetComponent<eng::Animator>()->Play("dinoAnimation2");
  robbery::setAnimator(legs, true);
  robbery::setAnimator(arms, true);
}

// The fade lasts 1 s, from 6.5 s to 7.5 s, and the black holds for another second until forscene
// at 8.5 s. A scene change less than 1 s after the fade starts would cut it short.
void forDinoRobbery::forBG() { robbery::fadeToBlack(bg); }

void forDinoRobbery::forscene() {
  firstscene->SetActive(false);
  bankscene->SetActive(true);
  // These two are hidden one by one, so the change does not depend on their being part of the
  // inside set.
  dino1->SetActive(false);
  dino2->SetActive(false);
}

}  // namespace rt
