#include "game/missions/police/dinoControl.h"

#include <glm/geometric.hpp>

#include "engine/fx/animator.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/MissionExit.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/driving/CarController.h"
#include "game/driving/CarInput.h"
#include "game/driving/GameManager1.h"
#include "game/missions/police/ThiefTap.h"
#include "game/scenery/SmoothFollow2D.h"

namespace rt {

void dinoControl::Describe(eng::ScriptTypeBuilder<dinoControl>& t) {
  t.field("canv", &dinoControl::canv);
  t.field("gameObj", &dinoControl::gameObj);
  t.field("forCarDown", &dinoControl::forCarDown);
  t.field("brake", &dinoControl::brake);
  t.field("distanceSlider", &dinoControl::distanceSlider);
  t.field("race", &dinoControl::race);
  t.field("car", &dinoControl::car);
  t.field("origCar", &dinoControl::origCar);
  t.field("dino", &dinoControl::dino);
  t.field("backimage", &dinoControl::backimage);
  t.field("handAssistance", &dinoControl::handAssistance);
  t.field("carParticles", &dinoControl::carParticles);
  t.field("bank", &dinoControl::bank);
  t.field("jew", &dinoControl::jew);
  t.field("tyre1", &dinoControl::tyre1);
  t.field("tyre2", &dinoControl::tyre2);
  t.field("policeCar", &dinoControl::policeCar);
  t.field("Collider", &dinoControl::Collider);
  t.field("desti", &dinoControl::desti);
  t.field("desti1", &dinoControl::desti1);
  t.field("skybox", &dinoControl::skybox);
  t.field("check", &dinoControl::check);
  t.field("bodies", &dinoControl::bodies);
  t.field("carBody", &dinoControl::carBody);
  t.field("stop", &dinoControl::stop);
  t.field("Run", &dinoControl::Run);
  t.field("End", &dinoControl::End);
  t.field("cards", &dinoControl::cards);
  t.field("fill", &dinoControl::fill);
  t.field("diff", &dinoControl::diff);
  t.field("smoke1", &dinoControl::smoke1);
  t.field("smoke2", &dinoControl::smoke2);
  t.field("wall", &dinoControl::wall);
  t.field("position", &dinoControl::position);
  t.field("firework", &dinoControl::firework);
  t.field("cIndex", &dinoControl::cIndex);
  t.field("controls", &dinoControl::controls);
  t.method("forCutScene", &dinoControl::forCutScene);
  t.method("dinoMove", &dinoControl::dinoMove);
  t.method("forCarMove", &dinoControl::forCarMove);
  t.method("forCarScene", &dinoControl::forCarScene);
  t.method("forDinoInCarSound", &dinoControl::forDinoInCarSound);
  t.method("forRaceOn", &dinoControl::forRaceOn);
  t.method("ActiveCards", &dinoControl::ActiveCards);
  t.method("forDinoCount", &dinoControl::forDinoCount);
  t.method("forBack", &dinoControl::forBack);
  t.method("forCarDinoOn", &dinoControl::forCarDinoOn);
  t.method("forCatchDinoVoice", &dinoControl::forCatchDinoVoice);
}

// ---------------------------------------------------------------- the start

void dinoControl::Start() {
  eng::Prefs& prefs = world().prefs();
  GameManager& gm = GameManager::Instance();
  // A missing body picture leaves the scene's own; the chase is armed all the same.
  const int body = prefs.GetInt(keys::SelectedCar);
  if (carBody && body >= 0 && body < bodies.count()) carBody->sprite = bodies[body];
  gm.stopCar = false;
  prefs.SetInt(keys::firstKick, 0);
  if (!skybox.empty()) world().renderSettings().skybox = skybox[world().random().range(0, skybox.count())];
  gm.indiControl = false;
  prefs.SetInt(keys::DinoTutorial, 0);
  gm.Count = 0;
  if (controls) controls->SetActive(false);
  // Without the bank's drive-in the cut-scene car waits where it stands for the getaway:
  // its wheels stand still until the hand-over drives it.
  if (!gm.forBank) spinWheels(false);
}

void dinoControl::spinWheels(bool on) {
  tyre1->GetComponent<eng::Animator>()->setEnabled(on);
  tyre2->GetComponent<eng::Animator>()->setEnabled(on);
}

// ---------------------------------------------------------------- the getaway and the hand-over

void dinoControl::forCutScene() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.expWall);
  wall->SetActive(true);
  // Counted from the blast, the smoke shows at 1 s, the jump sound plays at 3.1 s (1 + 2.1), the
  // car sets off at 3.2 s and the swap comes at 3.7 s.
  Invoke("dinoMove", 1);
  Invoke("forCarMove", 3.2f);
}

void dinoControl::dinoMove() {
  Invoke("forDinoInCarSound", 2.1f);
  smoke1->SetActive(true);
  smoke2->SetActive(true);
}

void dinoControl::forDinoInCarSound() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.thiefjump);
}

void dinoControl::forCarMove() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.dinocarStart);
  forCarScene();
  sm.PlayLoop(sm.fireTruckSelect);
}

void dinoControl::forCarScene() { StartCoroutine(handOver()); }

// The cut-scene car drives onto the physics car's place and is swapped for it; the child
// then drives it, the run manager measures the run and the camera follows the car. Then the
// cards slide in.
eng::Routine dinoControl::handOver() {
  // The wheels roll while the car drives over; a car already at its place keeps them still.
  const eng::vec3 to = origCar->transform.position();
  if (glm::distance(car->transform.position(), to) > kStandingStill) spinWheels(true);
  co_await eng::DOMove(car->transform, to, 0.5f).SetEase(eng::Ease::Linear);
  car->SetActive(false);
  origCar->SetActive(true);
  eng::Ref<CarInput> input = canv->GetComponent<CarInput>();
  input->carController = origCar->transform.child(0).gameObject().GetComponent<CarController>();
  input->setEnabled(true);
  gameObj->GetComponent<GameManager1>()->setEnabled(true);
  eng::Camera* cam = world().mainCamera();
  if (cam) {
    cam->gameObject().GetComponent<SmoothFollow2D>()->setEnabled(true);
    // A cut scene that ends closer in (the bank's wall, at size 2) would cut the car and
    // the waiting thief: the camera eases out until both show whole. The pedals' zoom
    // takes over from there once the child drives.
    if (cam->orthographicSize < kCloseUpSize) eng::DOOrthoSize(*cam, kCloseUpSize, kCloseUpEase);
  }
  spinWheels(false);
  dino->SetActive(true);
  backimage->SetActive(true);
  handAssistance->SetActive(true);
  co_await slideCards();
}

void dinoControl::ActiveCards() { StartCoroutine(slideCards()); }

// One card after another, each sliding into the row with its swoop.
eng::Routine dinoControl::slideCards() {
  while (cIndex < cards.count()) {
    SoundManager& sm = *SoundManager::instance;
    sm.PlayRandomSwoop();
    eng::GameObject& card = *cards[cIndex];
    card.SetActive(true);
    co_await eng::DOLocalMoveY(card.transform, kCardY, 0.3f);
    ++cIndex;
  }
}

// ---------------------------------------------------------------- the first thief

void dinoControl::Update() {
  if (world().prefs().GetInt(keys::DinoTutorial) != 0) return;
  if (firstThiefTapped) return;
  if (!pressedOnThief(world(), *dino)) return;
  GameManager& gm = GameManager::Instance();
  // With no free card the tap is dropped before anything changes, so firstThiefTapped stays false
  // and fillCard never gets a slot past the end.
  if (gm.Count >= cards.count()) return;
  firstThiefTapped = true;
  // Filled before the count goes up: the first thief takes slot 0 and leaves Count at 1, so the
  // next one caught takes slot 1.
  fillCard(gm.Count);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.win);
  ++gm.Count;
  sm.PlayEffect(sm.tapDino);
  sm.PlayRandomVO();
  // The shrinking is over after 0.1 s, so the thief is small for most of the 0.7 s jump.
  eng::DOScale(dino->transform, 0.2f, 0.1f);
  handAssistance->SetActive(false);
  eng::Ref<dinoControl> self(this);
  eng::DOJump(dino->transform, kFirstThiefLanding, 1, 1, 0.7f).OnComplete([self] { self->firstThiefCaught(); });
}

void dinoControl::firstThiefCaught() {
  forCarDown->GetComponent<eng::Animator>()->Play("policeCar");
  carParticles->SetActive(true);
  // Closes the tap test in Update from the next frame on.
  world().prefs().SetInt(keys::DinoTutorial, 1);
  dino->SetActive(false);
  // The distance bar and the pedals follow 0.6 s after the landing.
  Invoke("forRaceOn", 0.6f);
  backimage->SetActive(false);
}

void dinoControl::forRaceOn() {
  if (controls) controls->SetActive(true);
  distanceSlider->SetActive(true);
  brake->SetActive(true);
  race->SetActive(true);
}

// ---------------------------------------------------------------- the cards

void dinoControl::fillCard(int slot) {
  // The slot is not checked here; both callers compare Count with the number of cards first. The
  // card also needs a first child, which is shown as its filled look.
  eng::GameObject& card = *cards[slot];
  card.GetComponent<eng::Image>()->sprite = fill;
  card.transform.child(0).gameObject().SetActive(true);
}

void dinoControl::forDinoCount() {
  GameManager& gm = GameManager::Instance();
  const int slots = cards.count();
  // A thief caught after the row is full changes nothing, so Count does not pass the number of
  // slots.
  if (gm.Count >= slots) return;
  fillCard(gm.Count);
  ++gm.Count;
  // Tested after the increase: with 5 slots, the call that finds Count at 4 fills the last card,
  // makes it 5 and shows the firework.
  if (gm.Count >= slots) firework->SetActive(true);
}

// ---------------------------------------------------------------- leaving

void dinoControl::forBack() { leaveForMissionSelection(world()); }

}  // namespace rt
