#pragma once
// The fire-truck mission, on the main camera: the house fire (game state `Firetruck` 0) or
// the office fire (1). An opening at the burning building and the fire station, the drive
// on the gas and brake buttons collecting water, the arrival at the building, three floors
// put out with the water cannon one after another, and the celebration, which records the
// finish and leaves through the loading scene. The cut scenes are routines that await
// their tweens one after another; the truck's contacts and the jet call the public steps.
#include "engine/world/world.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "game/core/Scenes.h"
#include "game/missions/firetruck/Building.h"
#include "game/missions/firetruck/ForParticle.h"
#include "game/missions/firetruck/TruckParking.h"

namespace rt {

class FiretruckStart : public eng::Script {
  RT_SCRIPT(FiretruckStart)
 public:
  eng::Ref<eng::GameObject> Throttle;    // the gas button
  eng::Ref<eng::GameObject> breaks;      // the brake button
  eng::Ref<eng::GameObject> Distance;    // the drive's distance display
  eng::Ref<eng::GameObject> waterparti;  // the pickup splash, restarted at each pickup
  eng::Ref<eng::GameObject> water;       // the tank gauge: its local Y scale is the level
  eng::Ref<eng::GameObject> Dino1;       // the firefighters (animator and AnimatorController)
  eng::Ref<eng::GameObject> Dino2;
  eng::Ref<eng::GameObject> Truck;       // the truck body; Dino2 rides on it
  eng::Ref<eng::GameObject> CanonTop;    // the cannon's ladder top; Dino1 rides on it
  eng::Ref<eng::GameObject> Canon;       // kept for the scene; no step uses it
  eng::Ref<eng::GameObject> endpoint;    // shown when the truck reaches the building
  eng::Ref<eng::GameObject> BackImage;   // full-screen image for fades to and from black
  eng::Ref<eng::GameObject> Bgscroll1;   // kept for the scene; no step uses them
  eng::Ref<eng::GameObject> Bgscroll2;
  eng::Ref<ForParticle> parti;           // the water cannon
  int localCounter = 0;                  // the floor being fought: 0, 1, 2; 3 when all are out
 private:
  bool isDone = false;  // a floor is out and the cannon is not yet at the next one
  float scaley = 0;     // the gauge's target level
 public:
  eng::List<eng::Ref<eng::GameObject>> BuildingChoosed;  // the chosen building's floors
  eng::List<eng::Ref<eng::GameObject>> FireChoosed;      // and their flame groups
  eng::List<Building> building;                          // 0 the house, 1 the office
  eng::Ref<eng::GameObject> firetruckbody, firetruckbodyburned;
  eng::Ref<eng::GameObject> window, windowbroken;
  eng::Ref<eng::GameObject> dirt, home, office;  // kept for the scene; no step uses them
  eng::Ref<eng::GameObject> raceAssistance;      // hand hint at the gas button
  eng::List<eng::Material> skybox;               // one is the sky, at random
  eng::List<eng::Ref<eng::ParticleSystem>> endLevel;  // celebration effects
  eng::Ref<eng::GameObject> handlevel1;          // hand hint at the building
  eng::Ref<eng::GameObject> bell;                // the fire-station bell
  // Where the truck stands at the building: it is put there while the screen is black at
  // the arrival (none: it stays where it stopped).
  eng::Ref<TruckParking> parking;
 private:
  int count = 0;  // slide sounds played

 public:
  // Where the camera goes, as the scene is laid out: at the fire station, the end of the pan
  // there, the start of the drive; at the building, its x and the height that frames each
  // floor, bottom first (it comes in at the top one).
  eng::vec3 stationView{-5, -6, -15};
  eng::vec3 stationPanTo{-6, -6, -15};
  eng::vec3 driveView{1.73f, -7.3f, -15};
  float buildingX = 271;
  eng::List<float> floorViews{std::vector<float>{0, 10.34f, 19}};

  void Start() override;

  void forFireSound();
  void forDinoSlideSound();
  void GameStart();
  void AfterAnimation();
  void OnPickingWater();
  void OnReachingEnd();
  void OnFireExtinguish();
  void OnCompletionFoor1();
  void OnCompletionFoor2();
  void OnCompletionFoor3();
  void forLoad();
  void forBack();

  bool done() const { return isDone; }
  float gaugeTarget() const { return scaley; }
  int slideSounds() const { return count; }

  static void Describe(eng::ScriptTypeBuilder<FiretruckStart>& t);

 private:
  eng::Routine opening();
  eng::Routine fromTheStation();
  eng::Routine toTheTruck();
  eng::Routine arrival();
  eng::Routine toFloor(float cameraY, float canonTopY);
  eng::Routine celebration();
  eng::Tween toBlack(float duration, float delay);
  eng::Tween fromBlack(float duration, float delay);
  void driveBegins();
  void nextFloor(int voiceOver, float cameraY, float canonTopY);
  void armFloor();
  void leaveTo(SceneId next);
};

}  // namespace rt
