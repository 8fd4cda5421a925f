#pragma once
// The break-out outside the bank: the camera zooms in on the wall, which bursts with fire,
// smoke and white smoke; the scene's cue (policeCarIn) drives the police car in, and once it
// stands the gas and brake buttons show. Game state `CutScene` holds from the start until the
// car has driven in.
#include "engine/world/world.h"

namespace rt {

class forDinoMove : public eng::Script {
  RT_SCRIPT(forDinoMove)
 public:
  eng::Ref<eng::GameObject> dino1;  // kept for the scene; not used
  eng::Ref<eng::GameObject> wall;   // the intact wall
  eng::Ref<eng::GameObject> legs, bag;  // kept for the scene; not used
  eng::Ref<eng::GameObject> fire, smoke, whitesmoke, whitesmoke2;  // the burst
  eng::Ref<eng::GameObject> wallBlast, moneyParticles;             // kept for the scene; not used
  eng::Ref<eng::GameObject> policeCar;
  eng::Ref<eng::GameObject> DinoThief;  // kept for the scene; not used
  eng::Ref<eng::GameObject> brake, race;  // the brake and gas buttons
  eng::Ref<eng::GameObject> tyre1, tyre2;  // the police car's wheels, each with an animator

  static constexpr float kZoom = 2;         // the camera's orthographic size on the wall
  static constexpr float kCameraMove = 0.5f;
  static inline const eng::vec3 kCameraAt{-4.78f, -8.07f, 0};
  static constexpr float kCarStopX = 3;
  static constexpr float kCarDrive = 1.5f;
  // Seconds from the start to the burst, and from the burst to each smoke.
  static constexpr float kBurst = 1.2f, kSmoke = 1, kWhiteSmoke = 2.5f;

  void Start() override;
  void workingStart();
  void forsmoke();
  void forwhitesmoke();
  // The police car drives in; called from the scene.
  void policeCarIn();

  static void Describe(eng::ScriptTypeBuilder<forDinoMove>& t);

 private:
  eng::Routine breakOut();
  eng::Routine burst();
  eng::Routine carIn();
};

}  // namespace rt
