#include "game/driving/CarInput.h"

#include <cmath>

#include "game/core/GameManager.h"

namespace rt {

void CarInput::Describe(eng::ScriptTypeBuilder<CarInput>& t) {
  t.field("mycam", &CarInput::mycam);
  t.field("ispressing", &CarInput::ispressing);
  t.field("carController", &CarInput::carController);
  t.field("scroll", &CarInput::scroll);
  t.field("raceAssist", &CarInput::raceAssist);
  t.field("frontTyre", &CarInput::frontTyre);
  t.field("body", &CarInput::body);
  t.field("TempSize", &CarInput::TempSize);
  t.method("Gas", &CarInput::Gas);
  t.method("Brake", &CarInput::Brake);
  t.method("ReleaseGasBrake", &CarInput::ReleaseGasBrake);
}

namespace {

float stepTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

// A brake pressed in the run before left the stages at (true, true): carried into this run,
// the first gas press would drive without starting the backgrounds, which stood still
// (scene-set `mover`) for as long as that press was held.
void CarInput::Start() {
  mycam = eng::Ref<eng::Camera>(world().mainCamera());
  GameManager& gm = GameManager::Instance();
  gm.forGasUp = false;
  gm.forBrakeDown = false;
}

// Each background gets its own speed, drawn uniformly from [from, to].
void CarInput::scrollAll(float from, float to) {
  for (const eng::Ref<ScrollBackGround>& s : scroll) {
    s->mover = false;
    s->scrollSpeed = world().random().range(from, to);
  }
}

void CarInput::Gas() {
  GameManager& gm = GameManager::Instance();
  if (!gm.forGasUp) {
    ispressing = true;
    carController->HoriTemp = 1;
    gm.forBrakeDown = false;
    scrollAll(0.06f, 0.08f);
  } else {
    // The first gas press after a brake drives forward again without counting as holding.
    carController->HoriTemp = 1;
    gm.forGasUp = false;
    ispressing = false;
  }
}

void CarInput::Brake() {
  GameManager& gm = GameManager::Instance();
  gm.forGasUp = true;
  if (gm.forBrakeDown) {
    ispressing = false;
    carController->HoriTemp = -1;
  } else {
    ispressing = true;
    scrollAll(-0.08f, -0.06f);
    carController->HoriTemp = 0;
    gm.forBrakeDown = true;
  }
}

void CarInput::ReleaseGasBrake() {
  carController->HoriTemp = 0;
  ispressing = false;
}

void CarInput::Update() {
  const GameManager& gm = GameManager::Instance();
  if (gm.CutSceneStart) return;
  if (gm.CutScene && TempSize) return;  // the camera is not even looked at
  float& s = mycam->orthographicSize;
  const float t = time().deltaTime();
  if (gm.CutScene) {
    if (s <= 6)
      s = stepTowards(s, 6, 3 * t);
    else
      TempSize = true;
  } else if (ispressing) {
    if (s <= 6.5f) s = stepTowards(s, 6.5f, t);
  } else if (s >= 6) {
    s = stepTowards(s, 6, 3 * t);
  }
}

}  // namespace rt
