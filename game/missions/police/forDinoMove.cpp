#include "game/missions/police/forDinoMove.h"

#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/missions/police/RobberyKit.h"

namespace rt {

void forDinoMove::Describe(eng::ScriptTypeBuilder<forDinoMove>& t) {
  t.field("dino1", &forDinoMove::dino1);
  t.field("wall", &forDinoMove::wall);
  t.field("legs", &forDinoMove::legs);
  t.field("bag", &forDinoMove::bag);
  t.field("fire", &forDinoMove::fire);
  t.field("smoke", &forDinoMove::smoke);
  t.field("whitesmoke", &forDinoMove::whitesmoke);
  t.field("whitesmoke2", &forDinoMove::whitesmoke2);
  t.field("wallBlast", &forDinoMove::wallBlast);
  t.field("moneyParticles", &forDinoMove::moneyParticles);
  t.field("policeCar", &forDinoMove::policeCar);
  t.field("DinoThief", &forDinoMove::DinoThief);
  t.field("brake", &forDinoMove::brake);
  t.field("race", &forDinoMove::race);
  t.field("tyre1", &forDinoMove::tyre1);
  t.field("tyre2", &forDinoMove::tyre2);
  t.method("workingStart", &forDinoMove::workingStart);
  t.method("forsmoke", &forDinoMove::forsmoke);
  t.method("forwhitesmoke", &forDinoMove::forwhitesmoke);
  t.method("policeCarIn", &forDinoMove::policeCarIn);
}

void forDinoMove::Start() {
  eng::Camera& cam = eng::Ref<eng::Camera>(eng::Camera::main(world())).require();
  cam.orthographicSize = kZoom;
  eng::DOMove(cam.transform(), kCameraAt, kCameraMove).SetEase(eng::Ease::Linear);
  GameManager::Instance().CutScene = true;
  StartCoroutine(breakOut());
}

eng::Routine forDinoMove::breakOut() {
  co_await eng::WaitForSeconds(kBurst);
  co_await burst();
}

void forDinoMove::workingStart() { StartCoroutine(burst()); }

// The wall bursts: fire at once, smoke 1 s later, white smoke 2.5 s after the burst.
eng::Routine forDinoMove::burst() {
  const double start = time().time();
  wall->SetActive(false);
  fire->SetActive(true);
  co_await eng::WaitUntil(start + kSmoke);
  forsmoke();
  co_await eng::WaitUntil(start + kWhiteSmoke);
  forwhitesmoke();
}

void forDinoMove::forsmoke() { smoke->SetActive(true); }

void forDinoMove::forwhitesmoke() {
  whitesmoke->SetActive(true);
  whitesmoke2->SetActive(true);
}

void forDinoMove::policeCarIn() { StartCoroutine(carIn()); }

// The car drives in; once it stands the cut scene is over, and the wheels stop.
eng::Routine forDinoMove::carIn() {
  co_await eng::DOMoveX(policeCar->transform, kCarStopX, kCarDrive).SetEase(eng::Ease::Linear);
  GameManager::Instance().CutScene = false;
  robbery::setAnimator(tyre1, false);
  robbery::setAnimator(tyre2, false);
  brake->SetActive(true);
  race->SetActive(true);
}

}  // namespace rt
