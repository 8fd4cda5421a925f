#pragma once
// The target of the helicopter missions: when the helicopter (tagged "Player") enters its
// trigger the flight is covered and the mission's task is set up. The fire mission sprays
// the house's two groups of fires after a tap; the rescue mission flies a helicopter up to
// the man, and a tap lowers the ladder that picks him up. Then the helicopter goes back to
// its start and flies to the target again, and that second contact starts the landing
// (HeliMain). Game state `controlhandle` tells the two contacts apart.
#include "engine/physics/collider_2d.h"
#include "engine/render/ui/button.h"
#include "engine/world/world.h"
#include "game/missions/heli/HeliMain.h"

namespace rt {

class HeliController;

class onHeliCollison : public eng::Script {
  RT_SCRIPT(onHeliCollison)
 public:
  eng::Ref<eng::GameObject> backImage;  // cover between the flight and a task
  eng::Ref<eng::GameObject> house;      // the fire task set
  eng::Ref<eng::GameObject> control;    // the flight's direction buttons
  eng::Ref<eng::GameObject> heli;       // the flying helicopter as the flight shows it
  eng::Ref<eng::GameObject> bg;         // the flight's background
  eng::Ref<eng::GameObject> building;   // the flight's buildings
  eng::Ref<eng::GameObject> fireHelli;  // the fire task's helicopter; animator (spraying) off
  eng::Ref<eng::GameObject> heliDoor;   // its door; animator (opening) off
  eng::Ref<eng::GameObject> waterPar;   // the water jet
  eng::List<eng::Ref<eng::GameObject>> fire1, fire2;  // the house's two groups of fires
  eng::Ref<eng::Button> tap;       // the fire task's button, hidden; its first child a hint
  eng::Ref<eng::Button> manSaved;  // the rescue's button, hidden; its first child a hint
  eng::Ref<eng::GameObject> blackImage;   // cover at the end of a task
  eng::Ref<eng::GameObject> landing;      // the landing set
  eng::Ref<eng::GameObject> houseOnfire;  // the flight's burning house
  eng::Ref<eng::GameObject> manSave;      // the rescue task set
  // The rescue helicopter: child 5 of its first child has the animator that runs while the
  // ladder goes down.
  eng::Ref<eng::GameObject> heliReach;
  eng::Ref<eng::GameObject> ladder;  // the rope ladder
  eng::Ref<eng::GameObject> papu;    // the man on the roof
 private:
  eng::Ref<HeliMain> refer;  // the mission on the main camera, taken on start

 public:
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  void forHouse();
  void forMoveHelli();
  void saveManButton();
  void forSaveMan();
  void forhelireach();
  void forheliDoorOpen();
  void forFire1();
  void forFire2();
  void forStopwater();
  void forOnwater();
  void afterTaskCompletion();
  void forsaveLoad();

  static void Describe(eng::ScriptTypeBuilder<onHeliCollison>& t);

 private:
  // A contact is being answered (its cover is up, its step is due, its task runs) or the
  // landing has begun: until the flight resumes, a touch of the trigger is not a new one.
  bool answering = false;
  // The task's button has been pressed: a second press would run the task's steps again
  // and end it twice, the second time during the flight back or the landing.
  bool taskStarted = false;

  HeliController& flight() const;
  eng::Routine rescue();
  eng::Routine reach();
};

}  // namespace rt
