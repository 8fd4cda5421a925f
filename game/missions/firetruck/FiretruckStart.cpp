#include "game/missions/firetruck/FiretruckStart.h"

#include "engine/fx/animator.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/firetruck/AnimatorController.h"
#include "game/scenery/SmoothFollow2D.h"

namespace rt {

namespace {

// Voice-overs by number (assets/sounds/voice_lines.json).
constexpr int kVoiceHouse = 9, kVoiceOffice = 10, kVoiceDrive = 0, kVoiceFirstFloor = 5;
constexpr int kVoiceSecondFloor = 2, kVoiceThirdFloor = 29;

constexpr float kCameraZ = -15;
constexpr int kBottomFloor = 0, kTopFloor = 2;

constexpr float kGaugeStep = 0.05f;
constexpr float kGaugeFull = 0.9f;

const eng::Color kOpaqueBlack{0, 0, 0, 1};
const eng::Color kClearBlack{0, 0, 0, 0};

}  // namespace

void FiretruckStart::Describe(eng::ScriptTypeBuilder<FiretruckStart>& t) {
  t.field("Throttle", &FiretruckStart::Throttle);
  t.field("breaks", &FiretruckStart::breaks);
  t.field("Distance", &FiretruckStart::Distance);
  t.field("waterparti", &FiretruckStart::waterparti);
  t.field("water", &FiretruckStart::water);
  t.field("Dino1", &FiretruckStart::Dino1);
  t.field("Dino2", &FiretruckStart::Dino2);
  t.field("Truck", &FiretruckStart::Truck);
  t.field("CanonTop", &FiretruckStart::CanonTop);
  t.field("Canon", &FiretruckStart::Canon);
  t.field("endpoint", &FiretruckStart::endpoint);
  t.field("BackImage", &FiretruckStart::BackImage);
  t.field("Bgscroll1", &FiretruckStart::Bgscroll1);
  t.field("Bgscroll2", &FiretruckStart::Bgscroll2);
  t.field("parti", &FiretruckStart::parti);
  t.field("localCounter", &FiretruckStart::localCounter);
  t.field("isDone", &FiretruckStart::isDone);
  t.field("scaley", &FiretruckStart::scaley);
  t.field("BuildingChoosed", &FiretruckStart::BuildingChoosed);
  t.field("FireChoosed", &FiretruckStart::FireChoosed);
  t.field("building", &FiretruckStart::building);
  t.field("firetruckbody", &FiretruckStart::firetruckbody);
  t.field("firetruckbodyburned", &FiretruckStart::firetruckbodyburned);
  t.field("window", &FiretruckStart::window);
  t.field("windowbroken", &FiretruckStart::windowbroken);
  t.field("dirt", &FiretruckStart::dirt);
  t.field("home", &FiretruckStart::home);
  t.field("office", &FiretruckStart::office);
  t.field("raceAssistance", &FiretruckStart::raceAssistance);
  t.field("skybox", &FiretruckStart::skybox);
  t.field("endLevel", &FiretruckStart::endLevel);
  t.field("handlevel1", &FiretruckStart::handlevel1);
  t.field("bell", &FiretruckStart::bell);
  t.field("count", &FiretruckStart::count);
  t.field("parking", &FiretruckStart::parking);
  t.field("stationView", &FiretruckStart::stationView);
  t.field("stationPanTo", &FiretruckStart::stationPanTo);
  t.field("driveView", &FiretruckStart::driveView);
  t.field("buildingX", &FiretruckStart::buildingX);
  t.field("floorViews", &FiretruckStart::floorViews);
  t.method("forFireSound", &FiretruckStart::forFireSound);
  t.method("forDinoSlideSound", &FiretruckStart::forDinoSlideSound);
  t.method("GameStart", &FiretruckStart::GameStart);
  t.method("AfterAnimation", &FiretruckStart::AfterAnimation);
  t.method("OnPickingWater", &FiretruckStart::OnPickingWater);
  t.method("OnReachingEnd", &FiretruckStart::OnReachingEnd);
  t.method("OnFireExtinguish", &FiretruckStart::OnFireExtinguish);
  t.method("OnCompletionFoor1", &FiretruckStart::OnCompletionFoor1);
  t.method("OnCompletionFoor2", &FiretruckStart::OnCompletionFoor2);
  t.method("OnCompletionFoor3", &FiretruckStart::OnCompletionFoor3);
  t.method("forLoad", &FiretruckStart::forLoad);
  t.method("forBack", &FiretruckStart::forBack);
}

// ---------------------------------------------------------------- the opening

void FiretruckStart::Start() {
  GameManager& gm = GameManager::Instance();
  SoundManager& sm = *SoundManager::instance;
  Invoke("forFireSound", 1.5f);
  world().renderSettings().skybox = skybox[world().random().range(0, skybox.count())];
  gm.indiControl = true;
  if (gm.home)
    sm.forVoiceOvers(kVoiceHouse);
  else if (gm.office)
    sm.forVoiceOvers(kVoiceOffice);

  const Building& b = building[gm.Firetruck];
  b.main->SetActive(true);
  BuildingChoosed = b.Rooms;
  FireChoosed = b.Fire;
  parti->cannon = BuildingChoosed[localCounter];

  Throttle->SetActive(false);
  breaks->SetActive(false);
  Distance->SetActive(false);
  gm.CutSceneStart = true;
  gm.CutScene = true;

  StartCoroutine(opening());
}

// Down the burning building, a cut through black to the fire station as its bell rings, a
// pan there, and the way to the truck.
eng::Routine FiretruckStart::opening() {
  co_await eng::DOMoveY(transform(), floorViews[kBottomFloor], 5).SetDelay(1);
  co_await toBlack(0.5f, 0.1f);
  transform().setPosition(stationView);
  Dino1->SetActive(true);
  Dino2->SetActive(true);
  bell->SetActive(true);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayLoop2(sm.bell);
  Invoke("forDinoSlideSound", 5);
  co_await fromBlack(0.1f, 0.1f);
  BackImage->SetActive(false);
  co_await fromTheStation();
}

// GameStart on: the pan at the station, a pause, then the way to the truck.
eng::Routine FiretruckStart::fromTheStation() {
  co_await eng::DOMove(transform(), stationPanTo, 2).SetDelay(0.25f);
  co_await eng::WaitForSeconds(2);
  co_await toTheTruck();
}

// AfterAnimation on: the camera goes to the truck, and the drive begins.
eng::Routine FiretruckStart::toTheTruck() {
  co_await eng::DOMove(transform(), driveView, 5).SetDelay(1.8f);
  driveBegins();
}

// To black: the image shows and darkens.
eng::Tween FiretruckStart::toBlack(float duration, float delay) {
  BackImage->SetActive(true);
  eng::Image& img = *BackImage->GetComponent<eng::Image>();
  return eng::DOColor(img, kOpaqueBlack, duration).SetDelay(delay);
}

// From black: the image clears (it stays active until the caller hides it).
eng::Tween FiretruckStart::fromBlack(float duration, float delay) {
  eng::Image& img = *BackImage->GetComponent<eng::Image>();
  return eng::DOColor(img, kClearBlack, duration).SetDelay(delay);
}

void FiretruckStart::forFireSound() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.fire);
}

void FiretruckStart::forDinoSlideSound() {
  ++count;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.dinoSlide);
  if (count == 1) Invoke("forDinoSlideSound", 1.2f);
}

void FiretruckStart::GameStart() { StartCoroutine(fromTheStation()); }

void FiretruckStart::AfterAnimation() { StartCoroutine(toTheTruck()); }

// The firefighters climb aboard: one onto the cannon's ladder, one onto the truck.
void FiretruckStart::driveBegins() {
  GameManager& gm = GameManager::Instance();
  SoundManager& sm = *SoundManager::instance;
  sm.StopLoop2();
  Dino1->GetComponent<eng::Animator>()->setEnabled(false);
  Dino2->GetComponent<eng::Animator>()->setEnabled(false);
  Throttle->SetActive(true);
  breaks->SetActive(true);
  sm.PlayLoop3(sm.fireTruckSelect);
  sm.forVoiceOvers(kVoiceDrive);
  Distance->SetActive(true);
  if (!gm.racePress) raceAssistance->SetActive(true);
  gm.CutScene = false;
  gm.CutSceneStart = false;
  Dino1->transform.setParent(&CanonTop->transform, true);
  Dino2->transform.setParent(&Truck->transform, true);
  Dino1->GetComponent<AnimatorController>()->Anim(false);
  Dino2->GetComponent<AnimatorController>()->Anim(false);
  eng::DOScale(Dino1->transform, eng::vec3(-0.9f, 0.9f, 0), 0.3f);
  eng::DOLocalMove(Dino1->transform, eng::vec3(-0.4f, 1.3f, 0), 0.3f);
  eng::DOLocalMove(Dino2->transform, eng::vec3(2.334f, -0.586f, 0), 0.3f);
  eng::DOScale(Dino2->transform, eng::vec3(-0.5f, 0.5f, 0), 0.3f);
}

// ---------------------------------------------------------------- the drive

// Single-precision steps of 0.05: the eighteenth lands just above 0.9, so the gauge grows
// at most eighteen times.
void FiretruckStart::OnPickingWater() {
  if (!(scaley < kGaugeFull)) return;
  scaley += kGaugeStep;
  eng::DOScaleY(water->transform, scaley, 0.5f).SetDelay(0.5f);
  waterparti->SetActive(false);
  waterparti->SetActive(true);
}

// ---------------------------------------------------------------- the building

void FiretruckStart::OnReachingEnd() {
  GameManager& gm = GameManager::Instance();
  gm.CutSceneStart = true;
  handlevel1->SetActive(true);
  gm.CutScene = true;
  Throttle->SetActive(false);
  breaks->SetActive(false);
  Distance->SetActive(false);
  endpoint->SetActive(true);
  // From here to the end the building's sequence has the camera. The follow would take it
  // back at the celebration, when the cut scene flag drops, and jump to the truck.
  if (eng::Ref<SmoothFollow2D> follow = gameObject().GetComponent<SmoothFollow2D>()) follow->setEnabled(false);
  StartCoroutine(arrival());
}

// Through black to the top of the building, where the truck is parked; down to the first
// floor, the ladder to it, and the floor is armed.
eng::Routine FiretruckStart::arrival() {
  co_await toBlack(0.5f, 0.1f);
  transform().setPosition({buildingX, floorViews[kTopFloor], kCameraZ});
  if (parking) parking->Park();
  co_await fromBlack(0.1f, 0.1f);
  co_await eng::DOMoveY(transform(), floorViews[kBottomFloor], 0.5f).SetDelay(0.1f);
  co_await eng::DOLocalMoveY(CanonTop->transform, 1.25f, 0.1f);
  BuildingChoosed[localCounter]->GetComponent<eng::BoxCollider2D>()->setEnabled(true);
  SoundManager::instance->forVoiceOvers(kVoiceFirstFloor);
}

void FiretruckStart::OnFireExtinguish() {
  if (isDone) return;
  BuildingChoosed[localCounter]->GetComponent<eng::BoxCollider2D>()->setEnabled(false);
  FireChoosed[localCounter]->SetActive(false);
  isDone = true;
  parti->water->Stop();
  const int was = localCounter++;
  if (was == 0)
    OnCompletionFoor1();
  else if (was == 1)
    OnCompletionFoor2();
  else if (was == 2)
    OnCompletionFoor3();
}

void FiretruckStart::OnCompletionFoor1() { nextFloor(kVoiceSecondFloor, floorViews[1], 9.5f); }
void FiretruckStart::OnCompletionFoor2() { nextFloor(kVoiceThirdFloor, floorViews[2], 18); }

void FiretruckStart::nextFloor(int voiceOver, float cameraY, float canonTopY) {
  SoundManager::instance->forVoiceOvers(voiceOver);
  StartCoroutine(toFloor(cameraY, canonTopY));
}

// The camera rises to the next floor, then the ladder follows it there.
eng::Routine FiretruckStart::toFloor(float cameraY, float canonTopY) {
  co_await eng::DOMoveY(transform(), cameraY, 1).SetDelay(0.1f);
  co_await eng::DOLocalMoveY(CanonTop->transform, canonTopY, 1.3f);
  armFloor();
}

void FiretruckStart::armFloor() {
  isDone = false;
  BuildingChoosed[localCounter]->GetComponent<eng::BoxCollider2D>()->setEnabled(true);
  parti->cannon = BuildingChoosed[localCounter];
}

void FiretruckStart::OnCompletionFoor3() {
  firetruckbody->GetComponent<eng::SpriteRenderer>()->setEnabled(false);
  firetruckbodyburned->SetActive(true);
  window->GetComponent<eng::SpriteRenderer>()->setEnabled(false);
  windowbroken->SetActive(true);
  eng::DOLocalMoveY(CanonTop->transform, -0.75f, 1).SetDelay(0.2f);
  StartCoroutine(celebration());
}

// Once the camera is down: the finish is recorded, and the party.
eng::Routine FiretruckStart::celebration() {
  co_await eng::DOMoveY(transform(), floorViews[kBottomFloor], 1).SetDelay(0.5f);
  GameManager& gm = GameManager::Instance();
  SoundManager& sm = *SoundManager::instance;
  world().prefs().SetInt(keys::HouseComplete, 1);
  gm.home = false;
  gm.office = false;
  gm.CutScene = false;
  ++gm.levelControl;
  // The second finish of a launch unlocks the police car. It is written now, not when the
  // mission leads on 3 s later, so that the back button in between cannot lose it.
  if (gm.levelControl == 2) world().prefs().SetInt(keys::PoliceCarUnlock, 1);
  sm.PlayEffect2(sm.winLevel);
  sm.PlayEffect3(sm.yay);
  for (const eng::Ref<eng::ParticleSystem>& p : endLevel) p->Play();
  Invoke("forLoad", 3);
}

// ---------------------------------------------------------------- leaving

// The first finish of a launch goes back to mission selection, the second (which unlocked
// the police car at the finish) goes to vehicle selection. A finish counted after a second
// finish that was left by the back button before this call (so the count went past 2) goes
// to mission selection too, so the child is never left on a finished scene.
void FiretruckStart::forLoad() {
  GameManager& gm = GameManager::Instance();
  if (gm.levelControl == 1 || gm.levelControl > 2) {
    gm.loading = scene::MissionSelection.index;
  } else if (gm.levelControl == 2) {
    gm.levelControl = 0;
    gm.loading = scene::VehicleSelection.index;
  } else {
    return;
  }
  leaveTo(scene::Loading);
}

void FiretruckStart::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  GameManager::Instance().loading = scene::MissionSelection.index;
  leaveTo(scene::Loading);
}

void FiretruckStart::leaveTo(SceneId next) {
  world().tweens().killAll();
  world().loadScene(next.index);
}

}  // namespace rt
