/*
 * Runs the vehicle choice from the scene's start to the load that ends it. Start turns the saved
 * unlock keys into visible locks and hands, clears the four choice flags in GameManager, and
 * schedules the stands' entrance. A tap on a vehicle then tests the same unlock key again: if it
 * is set, one choice flag is raised and forSceneLoad follows after the delay; if not, a lock card
 * opens and no load is scheduled. The next scenes learn of the choice through GameManager, so the
 * flags must be cleared before a tap can raise one.
 */
#include "game/menus/vehicleSelection.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/menus/LockCard.h"

namespace rt {

namespace {
constexpr int kLightChild = 3;  // the light among a stand's children
constexpr float kStandRise = 0.4f;
constexpr float kStandRiseTime = 0.7f;
constexpr float kLoadDelay = 2.0f;
// The stands in `vehicleStands`, in the scene's order, and the configured tweens of a stand's
// vehicle (its child named "Vehicle") that answer a tap at once: a happy hop when it leads
// on, a little shake when it is locked.
constexpr int kFireTruckStand = 0, kPoliceStand = 1, kBoatStand = 2, kHeliStand = 3;
constexpr const char* kGoTween = "Go";
constexpr const char* kLockedTween = "No";
}  // namespace

// The strings given to Invoke in this class (forSlectionVehicles, forlightOn, forSceneLoad) match
// method names registered here, so rename both together.
void vehicleSelection::Describe(eng::ScriptTypeBuilder<vehicleSelection>& t) {
  t.field("vehicleStands", &vehicleSelection::vehicleStands);
  t.field("handAsst", &vehicleSelection::handAsst);
  t.field("UnlockPanel", &vehicleSelection::UnlockPanel);
  t.field("lockCar", &vehicleSelection::lockCar);
  t.field("boatPanel", &vehicleSelection::boatPanel);
  t.field("boatLock", &vehicleSelection::boatLock);
  t.field("heliPanel", &vehicleSelection::heliPanel);
  t.field("heliLock", &vehicleSelection::heliLock);
  t.field("x", &vehicleSelection::x);
  t.field("skybox", &vehicleSelection::skybox);
  t.field("boathandAss", &vehicleSelection::boathandAss);
  t.field("policeHandAss", &vehicleSelection::policeHandAss);
  t.field("helihandAss", &vehicleSelection::helihandAss);
  t.method("forCarPolice", &vehicleSelection::forCarPolice);
  t.method("forFireTruck", &vehicleSelection::forFireTruck);
  t.method("forBoat", &vehicleSelection::forBoat);
  t.method("forHeli", &vehicleSelection::forHeli);
  t.method("forBack", &vehicleSelection::forBack);
  t.method("forSlectionVehicles", &vehicleSelection::forSlectionVehicles);
  t.method("forlightOn", &vehicleSelection::forlightOn);
  t.method("forSceneLoad", &vehicleSelection::forSceneLoad);
}

void vehicleSelection::Start() {
  GameManager& gm = GameManager::Instance();
  eng::Prefs& prefs = world().prefs();
  gm.CutScene = false;

  // Unlocked vehicles lose their locks; the first visit after an unlock shows a hand.
  if (prefs.GetInt(keys::PoliceCarUnlock) == 1) {
    // The hand's own key is written as soon as the hand is shown, so a later visit finds 1 and
    // skips it even if the vehicle was never tapped.
    if (prefs.GetInt(keys::PoliceHandAss) == 0) {
      policeHandAss->SetActive(true);
      prefs.SetInt(keys::PoliceHandAss, 1);
    }
    lockCar->SetActive(false);
  }
  if (prefs.GetInt(keys::HeliUnlock) == 1) {
    if (prefs.GetInt(keys::HeliHandAss) == 0) {
      helihandAss->SetActive(true);
      prefs.SetInt(keys::HeliHandAss, 1);
    }
    heliLock->SetActive(false);
  }
  // lockOpen is the boat's unlock key; forBoat tests the same one.
  if (prefs.GetInt(keys::lockOpen) == 1) {
    if (prefs.GetInt(keys::boatHandAss) == 0) {
      boathandAss->SetActive(true);
      prefs.SetInt(keys::boatHandAss, 1);
    }
    boatLock->SetActive(false);
  }

  SoundManager::instance->forVoiceOvers(x);

  if (prefs.GetInt(keys::handAsst) == 0) {
    handAsst->SetActive(true);
    prefs.SetInt(keys::handAsst, 1);
  }

  // Mission selection must see only the choice made in this visit.
  gm.loading = scene::MissionSelection.index;
  gm.forPoliceSelect = false;
  gm.forTruckSelect = false;
  gm.forboatSelect = false;
  gm.forHeliSelect = false;

  // The entrance overlaps: the stands start to rise at 1.0 s, the lights come on at 1.5 s, and the
  // rise ends at about 1.7 s.
  Invoke("forSlectionVehicles", 1.0f);
  Invoke("forlightOn", 1.5f);
}

// Each stand gets its own tween, and each completion schedules forlightOn again, at about 3.2 s
// after the start. The repeats change nothing, since they only activate lights that are already
// on.
void vehicleSelection::forSlectionVehicles() {
  eng::Ref<vehicleSelection> self(this);
  for (const eng::Ref<eng::GameObject>& stand : vehicleStands) {
    eng::Transform& t = stand->transform;
    const eng::vec3 p = t.position();
    // The target keeps x, adds 0.4 to y and sets z to 0, so a stand placed at another depth also
    // moves to the z = 0 plane.
    eng::DOMove(t, {p.x, p.y + kStandRise, 0.0f}, kStandRiseTime)
        .SetEase(eng::Ease::InBounce)
        .OnComplete([self] { self->Invoke("forlightOn", 1.5f); });
  }
}

// Children count from 0, so the light is the fourth child; reordering a stand's children in the
// scene would switch on something else.
void vehicleSelection::forlightOn() {
  for (const eng::Ref<eng::GameObject>& stand : vehicleStands)
    stand->transform.child(kLightChild).gameObject().SetActive(true);
}

// A stand number past the end of the list, or an empty entry, is skipped: with three stands,
// number 3 does nothing. The caller still plays its sound and goes on, so a missing stand costs
// only the animation.
void vehicleSelection::react(int stand, const char* tween) {
  if (stand >= vehicleStands.count() || !vehicleStands[stand]) return;
  for (eng::Transform* child : vehicleStands[stand]->transform.children())
    if (child->gameObject().name == "Vehicle") eng::DORestartById(child->gameObject(), tween);
}

// Unlike the boat and the helicopter, the police car plays the click only when locked; unlocked,
// it plays its own selection sound instead.
void vehicleSelection::forCarPolice() {
  if (world().prefs().GetInt(keys::PoliceCarUnlock) == 1) {
    react(kPoliceStand, kGoTween);
    world().prefs().SetInt(keys::handAsst, 1);
    policeHandAss->SetActive(false);
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffect(sm.policeCarSelect);
    GameManager::Instance().forPoliceSelect = true;
    lockCar->SetActive(false);
    Invoke("forSceneLoad", kLoadDelay);
  } else {
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffect3(sm.buttonClicked);
    react(kPoliceStand, kLockedTween);
    LockCard::ShowOn(*UnlockPanel);
    lockCar->SetActive(true);
  }
}

// No unlock key is tested here, so this choice always leads on.
void vehicleSelection::forFireTruck() {
  react(kFireTruckStand, kGoTween);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.fireTruckSelect);
  GameManager::Instance().forTruckSelect = true;
  Invoke("forSceneLoad", kLoadDelay);
}

void vehicleSelection::forBoat() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  if (world().prefs().GetInt(keys::lockOpen) == 1) {
    react(kBoatStand, kGoTween);
    GameManager::Instance().forboatSelect = true;
    boathandAss->SetActive(false);
    boatLock->SetActive(false);
    Invoke("forSceneLoad", kLoadDelay);
  } else {
    react(kBoatStand, kLockedTween);
    LockCard::ShowOn(*boatPanel);
    boatLock->SetActive(true);
  }
}

void vehicleSelection::forHeli() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  if (world().prefs().GetInt(keys::HeliUnlock) == 1) {
    react(kHeliStand, kGoTween);
    GameManager::Instance().forHeliSelect = true;
    heliLock->SetActive(false);
    heliPanel->SetActive(false);
    Invoke("forSceneLoad", kLoadDelay);
  } else {
    react(kHeliStand, kLockedTween);
    LockCard::ShowOn(*heliPanel);
    heliLock->SetActive(true);
  }
}

// The tweens are killed before the load, so none is still moving this scene's objects when it is
// replaced. GameManager's loading index, set in Start, names the scene that follows the loading
// scene.
void vehicleSelection::forSceneLoad() {
  world().tweens().killAll();
  world().loadScene(scene::Loading.index);
}

// Goes straight to the main menu, without the loading scene or the delay.
void vehicleSelection::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  world().tweens().killAll();
  world().loadScene(scene::MainMenu.index);
}

}  // namespace rt
