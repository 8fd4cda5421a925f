/*
 * Builds the table of script classes and value types, and hands out one shared copy of it. The
 * first call to scriptRegistry fills a local registry through registerScripts and moves or copies
 * it into a function-local static; later calls return that same object. Registration is by C++
 * type, so a class needs both its header among the includes and a line in registerScripts. Callers
 * get a const reference, which keeps the filling in one place and ahead of any lookup.
 */
#include "game/registry.h"

#include "game/ads/AdsManagerCustom.h"
#include "game/ads/ShowInterAd.h"
#include "game/core/BgSoundController.h"
#include "game/core/DontDestroy.h"
#include "game/core/Indications.h"
#include "game/core/IndicationsGrid.h"
#include "game/core/SoundManager.h"
#include "game/menus/BackKey.h"
#include "game/menus/ComingSoon.h"
#include "game/menus/GrownUpCheck.h"
#include "game/menus/Load.h"
#include "game/menus/LoadNew.h"
#include "game/menus/LockCard.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/SettingPopup.h"
#include "game/menus/mainemenu.h"
#include "game/menus/modeSelectio.h"
#include "game/menus/particleControl.h"
#include "game/menus/vehicleSelection.h"
#include "game/driving/CarController.h"
#include "game/driving/CarInput.h"
#include "game/driving/DeadTrigger.h"
#include "game/driving/FinishTrigger.h"
#include "game/driving/GameManager1.h"
#include "game/driving/Pause.h"
#include "game/driving/ScoreItem.h"
#include "game/driving/StartPoint.h"
#include "game/driving/ToInteract.h"
#include "game/driving/drumInteract.h"
#include "game/driving/potInteract.h"
#include "game/driving/stopCar.h"
#include "game/missions/firetruck/AnimatorController.h"
#include "game/missions/firetruck/Building.h"
#include "game/missions/firetruck/DriveDistance.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "game/missions/firetruck/ForParticle.h"
#include "game/missions/firetruck/HintHand.h"
#include "game/missions/firetruck/LadderMast.h"
#include "game/missions/firetruck/OnCollisionFire.h"
#include "game/missions/firetruck/TruckControl.h"
#include "game/missions/firetruck/TruckParking.h"
#include "game/missions/firetruck/forCollision.h"
#include "game/missions/workshop/GameManagerNew.h"
#include "game/missions/workshop/MoveThings.h"
#include "game/missions/workshop/MoveThingsNew.h"
#include "game/missions/workshop/waterCol.h"
#include "game/missions/police/AnimController.h"
#include "game/missions/police/CoinsGenerator.h"
#include "game/missions/police/DinoThiefRun.h"
#include "game/missions/police/JailBack.h"
#include "game/missions/police/JailProgress.h"
#include "game/missions/police/MoveCoins.h"
#include "game/missions/police/RobberyCutSceneHandler.h"
#include "game/missions/police/dinoControl.h"
#include "game/missions/police/forCutScene.h"
#include "game/missions/police/forDinoMove.h"
#include "game/missions/police/forDinoRobbery.h"
#include "game/missions/police/forEconomy.h"
#include "game/missions/police/jewelaryRobbery.h"
#include "game/missions/police/safe.h"
#include "game/scenery/Clouds.h"
#include "game/scenery/ForBgs.h"
#include "game/scenery/LineController.h"
#include "game/scenery/Movement.h"
#include "game/scenery/RopeBridge.h"
#include "game/scenery/SafeAreaDetection.h"
#include "game/scenery/SafeAreaPanel.h"
#include "game/scenery/ScrollBackGround.h"
#include "game/scenery/SmoothFollow2D.h"
#include "game/scenery/TapProp.h"
#include "game/scenery/ToDestroy.h"
#include "game/scenery/scrollMain.h"

namespace rt {

namespace {

// Every game script, one line each (with its header above). GameManager is not a script;
// the engine's own scripts (TweenAnimation) are in every registry already.
void registerScripts(eng::ScriptRegistry& r) {
  // core
  r.add<SoundManager>();
  r.add<DontDestroy>();
  r.add<BgSoundController>();
  r.add<Indications>();
  r.add<IndicationsGrid>();
  // menus
  r.add<particleControl>();
  r.add<mainemenu>();
  r.add<Load>();
  r.add<vehicleSelection>();
  r.add<modeSelectio>();
  r.add<LoadNew>();
  r.add<SettingPopup>();
  r.add<PopUpManager>();
  r.add<GrownUpCheck>();
  r.add<BackKey>();
  r.add<LockCard>();
  r.add<ComingSoon>();
  // ads
  r.add<AdsManagerCustom>();
  r.add<ShowInterAd>();
  // driving
  r.add<CarController>();
  r.add<CarInput>();
  r.add<GameManager1>();
  r.add<ToInteract>();
  r.add<drumInteract>();
  r.add<potInteract>();
  r.add<StartPoint>();
  r.add<FinishTrigger>();
  r.add<stopCar>();
  // An enum is a value type and not a script, so it goes in through addEnum with its names spelled
  // out: the text "Fuel" stands for ScoreType::Fuel. The list is written by hand, so an enumerator
  // added to ScoreType has no name here until it gets a pair of its own.
  r.addEnum<ScoreType>({{"Coin", ScoreType::Coin}, {"Fuel", ScoreType::Fuel}});
  r.add<ScoreItem>();
  r.add<DeadTrigger>();
  r.add<Pause>();
  // fire-truck missions
  Building::registerDecoder(r);
  r.add<FiretruckStart>();
  r.add<ForParticle>();
  r.add<TruckControl>();
  r.add<AnimatorController>();
  r.add<OnCollisionFire>();
  r.add<forCollision>();
  r.add<TruckParking>();
  r.add<HintHand>();
  r.add<DriveDistance>();
  r.add<LadderMast>();
  // workshop: drag items
  r.add<MoveThingsNew>();
  r.add<GameManagerNew>();
  // waterCol binds no fields, as its Describe is empty, but it still has to be added for a scene
  // file to name it.
  r.add<waterCol>();
  // A class of its own and not another name for MoveThingsNew, so adding one does not cover the
  // other.
  r.add<MoveThings>();
  // police chase
  r.add<dinoControl>();
  r.add<AnimController>();
  r.add<DinoThiefRun>();
  // robbery cut scenes
  r.add<forCutScene>();
  r.add<forDinoRobbery>();
  r.add<CoinsGenerator>();
  r.add<MoveCoins>();
  r.add<forDinoMove>();
  r.add<safe>();
  r.add<jewelaryRobbery>();
  r.add<RobberyCutSceneHandler>();
  // police missions: the jail
  r.add<forEconomy>();
  r.add<JailProgress>();
  r.add<JailBack>();
  // scenery
  r.add<ScrollBackGround>();
  r.add<scrollMain>();
  r.add<Clouds>();
  r.add<ForBgs>();
  // The speed and the two x limits of Movement are compile-time constants, not bound fields, so
  // changing the drift means changing the class and not a scene.
  r.add<Movement>();
  r.add<LineController>();
  r.add<TapProp>();
  r.add<ToDestroy>();
  r.add<SmoothFollow2D>();
  // RopeBridge::Start lays out its chain from the bound StartPoint, ropeSegLen and segmentLength:
  // with a length of 3 it adds points at 0, 1 and 2 segment lengths below the start.
  r.add<RopeBridge>();
  r.add<SafeAreaDetection>();
  r.add<SafeAreaPanel>();
}

}  // namespace

// C++ initialises a function-local static once, even if several threads make the first call
// together. Nothing run by registerScripts may call scriptRegistry, because entering the
// initialiser again before it has finished is undefined behaviour.
const eng::ScriptRegistry& scriptRegistry() {
  static const eng::ScriptRegistry registry = [] {
    // Filled as an ordinary local because the static is const and could not be added to
    // afterwards.
    eng::ScriptRegistry r;
    registerScripts(r);
    return r;
  }();
  // The static lives until the program exits, so callers may hold on to the reference across scene
  // changes.
  return registry;
}

}  // namespace rt
