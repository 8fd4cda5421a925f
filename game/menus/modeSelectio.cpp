/*
 * Opens the missions of one vehicle group and turns a tap into a scene change. `Start` reads the
 * vehicle flags in GameManager and the progress keys in the preference store, then switches on the
 * matching group, looks and hands. A mission button checks its own progress key where it has one,
 * writes `loading` and any mission flag, and leaves through `startMission`. Locked missions show a
 * lock card and stay in the scene. `loading` must be written before the exit call, because both
 * exits end by opening the loading scene.
 */
#include "game/menus/modeSelectio.h"

#include "engine/platform/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/menus/LockCard.h"
#include "game/room.h"

namespace rt {

namespace {
// The mission group a visit shows: the first chosen vehicle, in this order.
enum class Group { None, Police, Truck, Boat, Heli };
// The flags are tested one by one, so with both forPoliceSelect and forTruckSelect set the result
// is Police. `Start` has an if chain that switches the groups on in this same order; the two must
// stay in step, or a hand's key would be used up while another group is on screen.
Group shownGroup(const GameManager& gm) {
  if (gm.forPoliceSelect) return Group::Police;
  if (gm.forTruckSelect) return Group::Truck;
  if (gm.forboatSelect) return Group::Boat;
  if (gm.forHeliSelect) return Group::Heli;
  return Group::None;
}
}  // namespace

void modeSelectio::Describe(eng::ScriptTypeBuilder<modeSelectio>& t) {
  t.field("police", &modeSelectio::police);
  t.field("fireTruck", &modeSelectio::fireTruck);
  t.field("policeButton1", &modeSelectio::policeButton1);
  t.field("policeButton2", &modeSelectio::policeButton2);
  t.field("truckButton1", &modeSelectio::truckButton1);
  t.field("truckButton2", &modeSelectio::truckButton2);
  t.field("forPoliceHand", &modeSelectio::forPoliceHand);
  t.field("forTruckHand", &modeSelectio::forTruckHand);
  t.field("x", &modeSelectio::x);
  t.field("skybox", &modeSelectio::skybox);
  t.field("LockedSchool", &modeSelectio::LockedSchool);
  t.field("lockPanel", &modeSelectio::lockPanel);
  t.field("schoolSelect", &modeSelectio::schoolSelect);
  t.field("LockedJew", &modeSelectio::LockedJew);
  t.field("lockPanelJew", &modeSelectio::lockPanelJew);
  t.field("JewSelect", &modeSelectio::JewSelect);
  t.field("handForHouse", &modeSelectio::handForHouse);
  t.field("jewHand", &modeSelectio::jewHand);
  t.field("boat", &modeSelectio::boat);
  t.field("pony", &modeSelectio::pony);
  t.field("clean", &modeSelectio::clean);
  t.field("rescueHand", &modeSelectio::rescueHand);
  t.field("cleanHand", &modeSelectio::cleanHand);
  t.field("cleanSelect", &modeSelectio::cleanSelect);
  t.field("cleanLock", &modeSelectio::cleanLock);
  t.field("heliFireHand", &modeSelectio::heliFireHand);
  t.field("heliManHand", &modeSelectio::heliManHand);
  t.field("helimanSelect", &modeSelectio::helimanSelect);
  t.field("helliMode", &modeSelectio::helliMode);
  t.field("heliFire", &modeSelectio::heliFire);
  t.field("heliSave", &modeSelectio::heliSave);
  t.field("heliLock", &modeSelectio::heliLock);
  t.method("forbankScene", &modeSelectio::forbankScene);
  t.method("forJewScene", &modeSelectio::forJewScene);
  t.method("forhouse", &modeSelectio::forhouse);
  t.method("forOffice", &modeSelectio::forOffice);
  t.method("forPony", &modeSelectio::forPony);
  t.method("forClean", &modeSelectio::forClean);
  t.method("forHeliFire", &modeSelectio::forHeliFire);
  t.method("forHeliSaveMan", &modeSelectio::forHeliSaveMan);
  t.method("forBack", &modeSelectio::forBack);
}

// Progress is handled before the groups are switched on. The available looks are set for each
// finished mission whatever vehicle was chosen, while the hands also depend on the group shown.
void modeSelectio::Start() {
  GameManager& gm = GameManager::Instance();
  eng::Prefs& prefs = world().prefs();

  world().renderSettings().skybox = skybox[world().random().range(0, skybox.count())];
  gm.CutScene = false;

  // Missions opened since the last visit; each new one gets its hand once. A hand lives in
  // its vehicle's group, so it is shown, and its one-time key used up, only in a visit that
  // shows that group.
  const Group shown = shownGroup(gm);
  // For example, with HouseComplete 1, houseHand 0 and the truck chosen, the hand is shown and
  // houseHand becomes 1, so the next visit skips it. With the boat chosen instead, the office
  // still gets its available look but houseHand stays 0, which saves the hand for a later truck
  // visit.
  if (prefs.GetInt(keys::HouseComplete) == 1) {
    if (shown == Group::Truck && prefs.GetInt(keys::houseHand) == 0) {
      handForHouse->SetActive(true);
      prefs.SetInt(keys::houseHand, 1);
    }
    lockPanel->SetActive(false);
    LockedSchool->SetActive(false);
    schoolSelect->SetActive(true);
  }
  if (prefs.GetInt(keys::BankComplete) == 1) {
    if (shown == Group::Police && prefs.GetInt(keys::JewHand) == 0) {
      jewHand->SetActive(true);
      prefs.SetInt(keys::JewHand, 1);
    }
    LockedJew->SetActive(false);
    lockPanelJew->SetActive(false);
    JewSelect->SetActive(true);
  }
  if (prefs.GetInt(keys::CleanOpen) == 1) {
    if (shown == Group::Boat && prefs.GetInt(keys::cleaningHand) == 0) {
      cleanHand->SetActive(true);
      prefs.SetInt(keys::cleaningHand, 1);
    }
    cleanSelect->SetActive(true);
    cleanLock->SetActive(false);
  }
  // The rescue's hand is remembered under fireHelliHand, while the fire mission's hand uses
  // HelliCopterFire further down. Swapping the two keys would make one hand use up the other's
  // single showing.
  if (prefs.GetInt(keys::heliSaveBoy) == 1) {
    helimanSelect->SetActive(true);
    heliLock->SetActive(false);
    lockPanelJew->SetActive(false);
    if (shown == Group::Heli && prefs.GetInt(keys::fireHelliHand) == 0) {
      heliManHand->SetActive(true);
      prefs.SetInt(keys::fireHelliHand, 1);
    }
  }

  SoundManager::instance->forVoiceOvers(x);

  // Clears the mission flags of an earlier visit. The buttons only ever set their own flag to
  // true, so without this a bank run followed by a jewellery run could carry both flags.
  gm.forBank = false;
  gm.forJew = false;
  gm.home = false;
  gm.office = false;

  // The missions of the vehicle chosen in this visit of vehicle selection.
  if (gm.forPoliceSelect) {
    police->SetActive(true);
    policeButton1->SetActive(true);
    policeButton2->SetActive(true);
    // Unlike the hands above, this one does not write its key when shown. `forbankScene` writes
    // forPoliceAsst, so the hand returns on each police visit until the bank mission is tapped.
    // The truck's hand works the same way through `forhouse`.
    if (prefs.GetInt(keys::forPoliceAsst) == 0) forPoliceHand->SetActive(true);
  } else if (gm.forTruckSelect) {
    fireTruck->SetActive(true);
    truckButton1->SetActive(true);
    truckButton2->SetActive(true);
    if (prefs.GetInt(keys::forTruckAsst) == 0) forTruckHand->SetActive(true);
  } else if (gm.forboatSelect) {
    boat->SetActive(true);
    clean->SetActive(true);
    pony->SetActive(true);
    // This key is written on showing, so the hand appears in one boat visit only, even if the
    // child leaves without tapping the pony mission.
    if (prefs.GetInt(keys::rescueHand) == 0) {
      rescueHand->SetActive(true);
      prefs.SetInt(keys::rescueHand, 1);
    }
  } else if (gm.forHeliSelect) {
    helliMode->SetActive(true);
    heliFire->SetActive(true);
    heliSave->SetActive(true);
    if (prefs.GetInt(keys::HelliCopterFire) == 0) {
      heliFireHand->SetActive(true);
      prefs.SetInt(keys::HelliCopterFire, 1);
    }
  }
}

// The common exit, distinct from the engine's `Start` by case alone. Tweens are killed first so
// that none keeps running on objects of the scene being left.
void modeSelectio::start() {
  world().tweens().killAll();
  world().loadScene(scene::Loading.index);
}

// The reset runs after the button has written `loading` and its flags, so it has to leave those
// values alone; a newMission that cleared them would send the player to the wrong mission.
void modeSelectio::startMission() {
  startNewMission();
  start();
}

// The bank mission has no lock, so there is no progress check. It shares the PoliceChase scene
// with the jewellery mission, and forBank or forJew tells the two apart.
void modeSelectio::forbankScene() {
  GameManager& gm = GameManager::Instance();
  world().prefs().SetInt(keys::forPoliceAsst, 1);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  gm.loading = scene::PoliceChase.index;
  gm.forBank = true;
  startMission();
}

// Progress is read again here, so the tap is decided by BankComplete and not by which look is on
// screen. Any value other than 1 counts as locked: the card opens, and neither `loading` nor
// forJew is touched.
void modeSelectio::forJewScene() {
  GameManager& gm = GameManager::Instance();
  const int bankComplete = world().prefs().GetInt(keys::BankComplete);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  if (bankComplete == 1) {
    gm.loading = scene::PoliceChase.index;
    gm.forJew = true;
    LockedJew->SetActive(false);
    lockPanelJew->SetActive(false);
    JewSelect->SetActive(true);
    startMission();
  } else {
    LockedJew->SetActive(true);
    LockCard::ShowOn(*lockPanelJew);
  }
}

// House and office fire open the same scene. This one leaves Firetruck at 0 with `home` set, the
// office leaves 1 with `office` set, and the pair must change together.
void modeSelectio::forhouse() {
  GameManager& gm = GameManager::Instance();
  world().prefs().SetInt(keys::forTruckAsst, 1);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  gm.loading = scene::FireTruck.index;
  gm.Firetruck = 0;
  gm.home = true;
  startMission();
}

// Opens once HouseComplete is 1. The locked branch changes no game state, so the child can go on
// to pick the house fire in the same visit.
void modeSelectio::forOffice() {
  GameManager& gm = GameManager::Instance();
  if (world().prefs().GetInt(keys::HouseComplete) == 1) {
    gm.Firetruck = 1;
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffect3(sm.buttonClicked);
    gm.loading = scene::FireTruck.index;
    gm.office = true;
    lockPanel->SetActive(false);
    LockedSchool->SetActive(false);
    schoolSelect->SetActive(true);
    startMission();
  } else {
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffect3(sm.buttonClicked);
    LockCard::ShowOn(*lockPanel);
    LockedSchool->SetActive(true);
  }
}

void modeSelectio::forPony() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  rescueHand->SetActive(false);
  GameManager::Instance().loading = scene::PonyIntro.index;
  startMission();
}

// Needs CleanOpen to be 1. The locked branch borrows lockPanelJew, the panel shared with the
// jewellery and helicopter rescue missions, so a change to that panel shows in all three.
void modeSelectio::forClean() {
  if (world().prefs().GetInt(keys::CleanOpen) == 1) {
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffect3(sm.buttonClicked);
    cleanSelect->SetActive(true);
    lockPanelJew->SetActive(false);
    cleanHand->SetActive(false);
    GameManager::Instance().loading = scene::RiverSad.index;
    startMission();
  } else {
    LockCard::ShowOn(*lockPanelJew);
    cleanLock->SetActive(true);
    cleanSelect->SetActive(false);
  }
}

// Both helicopter missions open the Helicopter scene. This one sets `home`, the flag the house
// fire also uses, and `forHeliSaveMan` leaves it as `Start` cleared it.
void modeSelectio::forHeliFire() {
  GameManager& gm = GameManager::Instance();
  heliFireHand->SetActive(false);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  gm.home = true;
  gm.loading = scene::Helicopter.index;
  startMission();
}

// Depends on heliSaveBoy being 1, the same test `Start` uses for the available look.
void modeSelectio::forHeliSaveMan() {
  if (world().prefs().GetInt(keys::heliSaveBoy) == 1) {
    helimanSelect->SetActive(true);
    heliManHand->SetActive(false);
    GameManager::Instance().loading = scene::Helicopter.index;
    startMission();
  } else {
    heliLock->SetActive(true);
    LockCard::ShowOn(*lockPanelJew);
    helimanSelect->SetActive(false);
  }
}

// Goes through `start` and not `startMission`, because going back begins no mission and so must
// not run the new-mission reset.
void modeSelectio::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  GameManager::Instance().loading = scene::VehicleSelection.index;
  start();
}

}  // namespace rt
