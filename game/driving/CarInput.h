#pragma once
// The on-screen gas and brake buttons of a driving scene. Gas drives forward; the brake
// works in two stages kept in game state (`forGasUp`, `forBrakeDown`): the first press cuts
// the power and the car rolls out, the second drives in reverse. The scrolling backgrounds
// follow the buttons, and the camera widens a little while a button is held. Each run
// starts with the brake at its first stage: the stages reached in an earlier run (the
// scene reloaded by "Again", the next driving scene) do not carry over.
#include "engine/world/world.h"
#include "engine/render/camera.h"
#include "game/driving/CarController.h"
#include "game/scenery/ScrollBackGround.h"

namespace rt {

class CarInput : public eng::Script {
  RT_SCRIPT(CarInput)
 private:
  eng::Ref<eng::Camera> mycam;  // the main camera, taken at start
  bool ispressing = false;      // a press that counts as holding: the view widens
 public:
  eng::Ref<CarController> carController;         // the car driven
  eng::List<eng::Ref<ScrollBackGround>> scroll;  // backgrounds whose speed follows the buttons
  eng::Ref<eng::GameObject> raceAssist;          // kept for the scene; no step uses them
  eng::Ref<eng::GameObject> frontTyre;
  eng::Ref<eng::GameObject> body;
 private:
  bool TempSize = false;  // a cut scene found the camera wider than 6: cut scenes leave it
 public:
  void Start() override;
  void Update() override;

  void Gas();              // the gas button, pressed
  void Brake();            // the brake button, pressed
  void ReleaseGasBrake();  // either button, released

  bool pressing() const { return ispressing; }

  static void Describe(eng::ScriptTypeBuilder<CarInput>& t);

 private:
  void scrollAll(float from, float to);
};

}  // namespace rt
