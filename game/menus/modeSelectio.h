#pragma once
// Mission selection: the two missions of the vehicle chosen in vehicle selection, their
// locks and one-time hands, and the buttons that start a mission through the loading scene.
#include "engine/world/world.h"
#include "engine/render/material.h"

namespace rt {

class modeSelectio : public eng::Script {
  RT_SCRIPT(modeSelectio)
 public:
  eng::Ref<eng::GameObject> police;         // the police car's mission group
  eng::Ref<eng::GameObject> fireTruck;      // the fire truck's mission group
  eng::Ref<eng::GameObject> policeButton1;  // bank robbery
  eng::Ref<eng::GameObject> policeButton2;  // jewellery robbery
  eng::Ref<eng::GameObject> truckButton1;   // house fire
  eng::Ref<eng::GameObject> truckButton2;   // office fire
  eng::Ref<eng::GameObject> forPoliceHand;
  eng::Ref<eng::GameObject> forTruckHand;
  int x = 0;                                // voice-over played on start
  eng::List<eng::Material> skybox;          // one is the scene's sky, at random
  eng::Ref<eng::GameObject> LockedSchool;   // lock on the office mission
  eng::Ref<eng::GameObject> lockPanel;      // shown when the locked office mission is tapped
  eng::Ref<eng::GameObject> schoolSelect;   // the office mission's available look
  eng::Ref<eng::GameObject> LockedJew;      // lock on the jewellery mission
  eng::Ref<eng::GameObject> lockPanelJew;   // shared panel of the locked jewellery, clean-up and rescue missions
  eng::Ref<eng::GameObject> JewSelect;      // the jewellery mission's available look
  eng::Ref<eng::GameObject> handForHouse;   // first time the office mission shows unlocked
  eng::Ref<eng::GameObject> jewHand;        // first time the jewellery mission shows unlocked
  eng::Ref<eng::GameObject> boat;           // the boat's mission group
  eng::Ref<eng::GameObject> pony;           // pony rescue button
  eng::Ref<eng::GameObject> clean;          // river clean-up button
  eng::Ref<eng::GameObject> rescueHand;     // hand at the pony rescue
  eng::Ref<eng::GameObject> cleanHand;      // first time the clean-up mission shows unlocked
  eng::Ref<eng::GameObject> cleanSelect;    // the clean-up mission's available look
  eng::Ref<eng::GameObject> cleanLock;      // lock on the clean-up mission
  eng::Ref<eng::GameObject> heliFireHand;   // hand at the helicopter fire mission
  eng::Ref<eng::GameObject> heliManHand;    // first time the helicopter rescue shows unlocked
  eng::Ref<eng::GameObject> helimanSelect;  // the helicopter rescue's available look
  eng::Ref<eng::GameObject> helliMode;      // the helicopter's mission group
  eng::Ref<eng::GameObject> heliFire;       // helicopter fire button
  eng::Ref<eng::GameObject> heliSave;       // helicopter rescue button
  eng::Ref<eng::GameObject> heliLock;       // lock on the helicopter rescue mission

  void Start() override;

  // Mission buttons.
  void forbankScene();
  void forJewScene();
  void forhouse();
  void forOffice();
  void forPony();
  void forClean();
  void forHeliFire();
  void forHeliSaveMan();
  void forBack();

  static void Describe(eng::ScriptTypeBuilder<modeSelectio>& t);

 private:
  void start();  // kill all tweens and go through the loading scene
  // A mission button's way on: the chosen mission starts from clean game state (every
  // room's newMission, game/room.h), keeping what this visit chose; then start().
  void startMission();
};

}  // namespace rt
