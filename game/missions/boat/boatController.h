#pragma once
// The boat's steering in the river scenes: three direction buttons (back, right, forward)
// slide the boat along the river towards a fixed x for as long as one is held; the boat
// tilts and sprays while it moves. Also the scene's back button.
#include "engine/fx/particle_system.h"
#include "engine/world/world.h"

namespace rt {

class boatController : public eng::Script {
  RT_SCRIPT(boatController)
 public:
  eng::Ref<eng::GameObject> boat;  // moved and tilted
  float speed = 0;                 // world units per second
 private:
  bool forlt = false;   // the back button is held
  bool fort = false;    // the right button is held
  bool IsMove = false;  // the forward button is held
 public:
  eng::Ref<eng::ParticleSystem> boatPar;  // the spray, while a button is held
  eng::Ref<eng::GameObject> frwHand;      // the hand at the forward button

  // Where each button takes the boat, as a world x.
  static constexpr float kBackX = -0.2f;
  static constexpr float kRightX = 49;
  static constexpr float kForwardX = 68;
  static constexpr float kTilt = 7;             // degrees, while moving
  static constexpr float kTiltSeconds = 0.2f;
  static constexpr float kLevelSeconds = 0.01f;

  void Start() override;
  void Update() override;

  void OnDown(int x);  // 0 back, 1 right, 2 forward; any other value does nothing
  void OnUp1();        // any direction button let go
  void forBack();      // the scene's back button: to the mission selection

  bool backHeld() const { return forlt; }
  bool rightHeld() const { return fort; }
  bool forwardHeld() const { return IsMove; }

  static void Describe(eng::ScriptTypeBuilder<boatController>& t);

 private:
  void startMoving(float tilt);
};

}  // namespace rt
