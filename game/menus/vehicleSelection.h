#pragma once
// Vehicle selection: four vehicles on stands. The fire truck is always available; the
// police car, the boat and the helicopter wait behind locks until their unlock keys are
// set. An available vehicle leads, 2 s after its tap, through the loading scene to mission
// selection; a locked one shows its panel (a lock card). Either answers the tap at once.
// Newly unlocked vehicles get a hand once.
#include "engine/world/world.h"
#include "engine/render/material.h"

namespace rt {

class vehicleSelection : public eng::Script {
  RT_SCRIPT(vehicleSelection)
 public:
  eng::List<eng::Ref<eng::GameObject>> vehicleStands;  // child number 3 of each is its light
  eng::Ref<eng::GameObject> handAsst;       // general hand, first visit
  eng::Ref<eng::GameObject> UnlockPanel;    // shown when the locked police car is tapped
  eng::Ref<eng::GameObject> lockCar;        // lock on the police car
  eng::Ref<eng::GameObject> boatPanel;      // shown when the locked boat is tapped
  eng::Ref<eng::GameObject> boatLock;       // lock on the boat
  eng::Ref<eng::GameObject> heliPanel;      // shown when the locked helicopter is tapped
  eng::Ref<eng::GameObject> heliLock;       // lock on the helicopter
  int x = 0;                                // voice-over played on start
  eng::List<eng::Material> skybox;          // not used here
  eng::Ref<eng::GameObject> boathandAss;    // hand at the boat
  eng::Ref<eng::GameObject> policeHandAss;  // hand at the police car
  eng::Ref<eng::GameObject> helihandAss;    // hand at the helicopter

  void Start() override;

  // Vehicle buttons and the back button.
  void forCarPolice();
  void forFireTruck();
  void forBoat();
  void forHeli();
  void forBack();

  // Delayed calls.
  void forSlectionVehicles();  // the stands rise
  void forlightOn();           // every stand's light on
  void forSceneLoad();         // on to mission selection through the loading scene

  static void Describe(eng::ScriptTypeBuilder<vehicleSelection>& t);

 private:
  // Plays the configured tween `tween` of the vehicle on stand number `stand`, if it has one.
  void react(int stand, const char* tween);
};

}  // namespace rt
