/*
 * Runs the helicopter missions as timed cut scenes around the child's flight. Start picks the
 * house or the roof intro by GameManager's home flag; both continue into takeOff, which ends by
 * switching on the flight and its controls. Landingdo later starts the landing, which counts the
 * mission in GameManager and schedules the way out. The cut scenes are coroutines that await one
 * tween after another, with a ChainClock correcting the lengths. hasLanded keeps the landing to
 * one run, and isLeaving turns away a landing or a scheduled load that comes due after the scene
 * has begun to leave.
 */
#include "game/missions/heli/HeliMain.h"

#include "game/missions/heli/ChainClock.h"

#include "engine/fx/animator.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/scenery/SmoothFollow2D.h"

namespace rt {

namespace {

// Voice-overs by number (assets/sounds/voice_lines.json).
constexpr int kVoiceHouse = 9, kVoiceRoof = 22;
constexpr int kVoiceFlyHouse = 23, kVoiceFlyRoof = 24, kVoiceNearHouse = 25, kVoiceNearRoof = 26;

const eng::Color kOpaqueBlack{0, 0, 0, 1};
const eng::Color kClearBlack{0, 0, 0, 0};

// Gives a reference without a check, so the object passed must exist and carry an Animator.
eng::Animator& animatorOf(const eng::Ref<eng::GameObject>& o) { return *o->GetComponent<eng::Animator>(); }

}  // namespace

void HeliMain::Describe(eng::ScriptTypeBuilder<HeliMain>& t) {
  t.field("HouseScene", &HeliMain::HouseScene);
  t.field("truck", &HeliMain::truck);
  t.field("fighter", &HeliMain::fighter);
  t.field("HouseInside", &HeliMain::HouseInside);
  t.field("bgback", &HeliMain::bgback);
  t.field("IsHouse", &HeliMain::IsHouse);
  t.field("parti", &HeliMain::parti);
  t.field("RoofTop", &HeliMain::RoofTop);
  t.field("TakingOff", &HeliMain::TakingOff);
  t.field("Landing", &HeliMain::Landing);
  t.field("heli", &HeliMain::heli);
  t.field("helicopter", &HeliMain::helicopter);
  t.field("wing1", &HeliMain::wing1);
  t.field("wing2", &HeliMain::wing2);
  t.field("Dino1", &HeliMain::Dino1);
  t.field("heli2", &HeliMain::heli2);
  t.field("helicopter2", &HeliMain::helicopter2);
  t.field("wing11", &HeliMain::wing11);
  t.field("wing22", &HeliMain::wing22);
  t.field("Dino2", &HeliMain::Dino2);
  t.field("controls", &HeliMain::controls);
  t.field("helli", &HeliMain::helli);
  t.field("bg", &HeliMain::bg);
  t.field("buildings", &HeliMain::buildings);
  t.field("blackImage", &HeliMain::blackImage);
  t.field("particles", &HeliMain::particles);
  t.field("set", &HeliMain::set);
  t.field("houseFire", &HeliMain::houseFire);
  t.field("skybox", &HeliMain::skybox);
  t.field("pos", &HeliMain::pos);
  t.field("flyHand", &HeliMain::flyHand);
  t.method("Landingdo", &HeliMain::Landingdo);
  // This file also passes forStopwater, forHelliHouse, forHelliSaveMan, forLoad1 and forLoad2 to
  // Invoke as strings, so a rename has to change both places.
  t.method("forVoices", &HeliMain::forVoices);
  t.method("forStopwater", &HeliMain::forStopwater);
  t.method("forHelliHouse", &HeliMain::forHelliHouse);
  t.method("forHelliSaveMan", &HeliMain::forHelliSaveMan);
  t.method("forLoad1", &HeliMain::forLoad1);
  t.method("forLoad2", &HeliMain::forLoad2);
  t.method("forBack", &HeliMain::forBack);
}

void HeliMain::Start() {
  // A scene without skies keeps the sky it has rather than losing its whole start.
  if (skybox.count() > 0) world().renderSettings().skybox = skybox[world().random().range(0, skybox.count())];
  // forVoices reads the same flag during the take-off, so it must keep its value until then for
  // the speech to match the intro.
  if (GameManager::Instance().home) {
    HouseScene->SetActive(true);
    StartCoroutine(houseIntro());
  } else {
    StartCoroutine(roofIntro());
    RoofTop->SetActive(true);
  }
  pos = helli->transform.localPosition;
}

eng::Tween HeliMain::fadeIn(ChainClock& clock, float duration, float delay) {
  const float wait = clock.span(delay);
  return eng::DOColor(*bgback, kOpaqueBlack, clock.span(duration)).SetEase(eng::Ease::Linear).SetDelay(wait);
}

eng::Tween HeliMain::fadeOut(ChainClock& clock, float duration, float delay) {
  const float wait = clock.span(delay);
  return eng::DOColor(*bgback, kClearBlack, clock.span(duration)).SetEase(eng::Ease::Linear).SetDelay(wait);
}

// ---------------------------------------------------------------- the intros

// 16.5 s: the truck drives up to the burning house, the fire fighter climbs and sprays,
// a look inside the house, and through black to the take-off.
eng::Routine HeliMain::houseIntro() {
  ChainClock clock(time());
  SoundManager& sm = *SoundManager::instance;
  houseFire->SetActive(false);
  sm.PlayLoop(sm.fire);
  set->SetActive(false);
  co_await fadeOut(clock, 1);

  // The clear image stays off while the truck and the fighter move; it has to be on again before
  // the next fade.
  bgback->gameObject().SetActive(false);
  co_await eng::DOLocalMoveX(truck->transform, 7.5f, clock.span(1)).SetEase(eng::Ease::Linear);

  sm.forVoiceOvers(kVoiceHouse);
  // Runs beside the awaited move with a plain length: a span call here would push the clock's plan
  // on by a second the chain does not spend.
  eng::DOScale(fighter->transform, 0.8f, 1).SetEase(eng::Ease::Linear);
  co_await eng::DOLocalMoveY(fighter->transform, -5.31f, clock.span(1)).SetEase(eng::Ease::Linear);

  eng::DOScale(fighter->transform, 0.5f, 0.8f).SetEase(eng::Ease::Linear);
  co_await eng::DOLocalMoveY(fighter->transform, -3, clock.span(1)).SetEase(eng::Ease::Linear);

  sm.PlayLoop2(sm.heliWaterSplash);
  parti->Play();
  bgback->gameObject().SetActive(true);
  animatorOf(fighter).setEnabled(true);
  sm.StopLoop();
  // The fade below waits 3 s and then takes 2, so the water sound stops about 1 s into the
  // darkening.
  Invoke("forStopwater", 4);
  co_await fadeIn(clock, 2, 3);

  sm.PlayLoop3(sm.fire);
  HouseScene->SetActive(false);
  HouseInside->SetActive(true);
  co_await fadeOut(clock, 1, 0.25f);

  co_await fadeIn(clock, 2, 3);

  sm.StopLoop3();
  HouseInside->SetActive(false);
  TakingOff->SetActive(true);
  co_await fadeOut(clock, 1, 0.25f);

  TakingOff->SetActive(true);
  // The clock lives in this coroutine and takeOff holds only a reference, so takeOff has to be
  // awaited here. Sharing the clock also carries any lateness over.
  co_await takeOff(clock);
}

// 8.25 s: the truck at the burning roof top, the call for help, and through black to the
// take-off.
eng::Routine HeliMain::roofIntro() {
  ChainClock clock(time());
  SoundManager& sm = *SoundManager::instance;
  set->SetActive(false);
  co_await fadeOut(clock, 1);

  sm.PlayLoop(sm.fire);
  co_await eng::DOMoveX(truck->transform, 0, clock.span(1));

  sm.forVoiceOvers(kVoiceRoof);
  co_await fadeIn(clock, 2, 3);

  RoofTop->SetActive(false);
  TakingOff->SetActive(true);
  sm.StopLoop();
  co_await fadeOut(clock, 1, 0.25f);

  co_await takeOff(clock);
}

// 18.75 s: the rotors start, the pilot walks over and jumps in, the helicopter lifts off and
// flies away; through black to the flight, which the child takes over.
eng::Routine HeliMain::takeOff(ChainClock& clock) {
  SoundManager& sm = *SoundManager::instance;
  houseFire->SetActive(false);
  set->SetActive(false);
  for (eng::Animator* a : {&animatorOf(wing1), &animatorOf(wing2)}) {
    a->speed = 0.3f;
    a->setEnabled(true);
  }
  animatorOf(wing2).Play("tyreforward");
  sm.PlayLoop2(sm.heliLoop);
  co_await eng::DOLocalMoveY(helicopter->transform, -1.61f, clock.span(3));

  sm.PlayLoop(sm.dinoFootSteps);
  co_await eng::DOLocalMoveX(Dino1->transform, -2, clock.span(5)).SetEase(eng::Ease::Linear);

  forVoices();
  sm.StopLoop();
  // Wait and length add up to 0.7 s, inside the 1 s jump, so the scaling normally ends before the
  // pilot changes parent. The negative x mirrors him.
  eng::DOScale(Dino1->transform, eng::vec3(-0.5f, 0.5f, 0), 0.5f).SetDelay(0.2f);
  sm.PlayEffect(sm.thiefjump);
  co_await eng::DOLocalJump(Dino1->transform, {0.5f, -2.6f, 0}, 1, 1, clock.span(1)).SetEase(eng::Ease::Linear);

  sm.StopLoop2();
  // Makes the pilot ride with heli. It waits for the jump to end because the jump's target is in
  // his old parent's coordinates.
  Dino1->transform.setParent(&heli->transform, true);
  animatorOf(wing1).speed = 1.3f;
  animatorOf(wing2).speed = 1;
  sm.PlayEffect(sm.heliStart);
  // Taken before the move's own length, so lateness comes out of the half-second pause first and
  // the lift keeps its 2 s.
  const float liftWait = clock.span(0.5f);
  co_await eng::DOLocalMoveY(helicopter->transform, 1.18f, clock.span(2)).SetDelay(liftWait);

  animatorOf(heli).setEnabled(true);
  eng::DORotate(heli->transform, {0, 0, -10}, 1);
  co_await eng::DOMoveX(helicopter->transform, 15, clock.span(4));

  co_await fadeIn(clock, 2);

  TakingOff->SetActive(false);
  co_await fadeOut(clock, 1, 0.25f);

  for (const eng::Ref<eng::GameObject>* o : {&houseFire, &set, &buildings, &helli}) (*o)->SetActive(true);
  gameObject().GetComponent<SmoothFollow2D>()->setEnabled(true);
  controls->SetActive(true);
  bg->SetActive(true);
  bgback->gameObject().SetActive(false);
  sm.PlayLoop(sm.heliLoop);
  if (flyHand) flyHand->SetActive(true);
}

void HeliMain::forVoices() {
  SoundManager& sm = *SoundManager::instance;
  if (GameManager::Instance().home) {
    sm.forVoiceOvers(kVoiceFlyHouse);
    // Counted from the jump, 10.75 s before the controls appear (1 + 2.5 + 4 + 2 + 1.25), so this
    // line comes about 4.25 s into the flight. The roof's 12 s leaves about 1.25 s.
    Invoke("forHelliHouse", 15);
  } else {
    sm.forVoiceOvers(kVoiceFlyRoof);
    Invoke("forHelliSaveMan", 12);
  }
}

void HeliMain::forStopwater() { SoundManager::instance->StopLoop2(); }
void HeliMain::forHelliHouse() { SoundManager::instance->forVoiceOvers(kVoiceNearHouse); }
void HeliMain::forHelliSaveMan() { SoundManager::instance->forVoiceOvers(kVoiceNearRoof); }

// ---------------------------------------------------------------- the landing

void HeliMain::Landingdo() {
  // A repeated call would otherwise run the landing again and count the mission twice; once the
  // scene is leaving, no landing may start.
  if (hasLanded || isLeaving) return;
  hasLanded = true;
  StartCoroutine(landing());
}

// 9.2 s: the helicopter comes in and sets down, the pilot jumps out and walks off; then the
// celebration, the mission counted, and 2 s later the way out.
eng::Routine HeliMain::landing() {
  ChainClock clock(time());
  GameManager& gm = GameManager::Instance();
  SoundManager& sm = *SoundManager::instance;
  houseFire->SetActive(false);
  gm.controlhandle = false;
  set->SetActive(false);
  blackImage->SetActive(false);
  animatorOf(wing22).Play("tyreforward");
  sm.PlayLoop(sm.heliLoop);
  co_await eng::DOLocalMoveX(helicopter2->transform, 0, clock.span(4));

  animatorOf(wing11).speed = 0.3f;
  animatorOf(wing22).speed = 0.3f;
  const float settleWait = clock.span(0.2f);
  co_await eng::DOLocalMoveY(helicopter2->transform, -1.61f, clock.span(2)).SetDelay(settleWait);

  eng::DOScale(Dino2->transform, eng::vec3(-2, 2, 0), 0.5f).SetDelay(0.2f);
  for (const eng::Ref<eng::GameObject>* o : {&heli2, &wing11, &wing22}) animatorOf(*o).setEnabled(false);
  co_await eng::DOLocalJump(Dino2->transform, {4.37f, -1.2f, 0}, 1, 1, clock.span(1)).SetEase(eng::Ease::Linear);

  sm.PlayEffect3(sm.thiefjump);
  sm.PlayLoop2(sm.dinoFootSteps);
  co_await eng::DOLocalMoveX(Dino2->transform, 38, clock.span(2)).SetEase(eng::Ease::Linear);

  sm.StopLoop();
  sm.StopLoop2();
  particles->SetActive(true);
  sm.PlayEffect(sm.yay);
  // The count is kept in GameManager, not in this object. From 0 it becomes 1: the rescue is saved
  // and the way out is mission selection. From 1 it becomes 2: the way out is vehicle selection
  // and the count returns to 0, so the next landing is a first one again. It must come in as 0 or
  // 1, or neither way out is scheduled.
  ++gm.forLoadHeli;
  if (gm.forLoadHeli == 1) {
    Invoke("forLoad1", 2);
    world().prefs().SetInt(keys::heliSaveBoy, 1);
  } else if (gm.forLoadHeli == 2) {
    Invoke("forLoad2", 2);
    gm.forLoadHeli = 0;
  }
  fadeIn(clock, 2);
}

// ---------------------------------------------------------------- leaving

void HeliMain::forLoad1() {
  // Names the final destination before leaveTo asks for the Loading scene in between.
  GameManager::Instance().loading = scene::MissionSelection.index;
  leaveTo(scene::Loading.index);
}

void HeliMain::forLoad2() {
  GameManager::Instance().loading = scene::VehicleSelection.index;
  leaveTo(scene::Loading.index);
}

// Straight to mission selection, past the loading scene. The chains end with their tweens
// and the rest dies with the scene at the load, at the end of this frame; a way out or a
// landing due before then in this frame finds the scene leaving and does nothing.
void HeliMain::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  isLeaving = true;
  world().tweens().killAll();
  world().loadScene(scene::MissionSelection.index);
}

// The first call wins: the flag is set before anything else, so a later call returns without
// killing tweens or asking for another load.
void HeliMain::leaveTo(int sceneIndex) {
  if (isLeaving) return;
  isLeaving = true;
  world().tweens().killAll();
  world().loadScene(sceneIndex);
}

}  // namespace rt
