#pragma once
// A thief on the chase road: runs between its stop positions at a fixed speed, faces the
// way it runs, pauses now and then, jumps when the scene says so, and is caught by a tap:
// the caught figure rises from the road, shrinks and jumps into the police car's body, the
// car reacts, and the chase fills the next reward card.
#include "engine/tween/tween.h"
#include "engine/world/world.h"
#include "game/missions/police/dinoControl.h"

namespace rt {

class DinoThiefRun : public eng::Script {
  RT_SCRIPT(DinoThiefRun)
 public:
  bool Collided = false;                   // caught: no more taps or jumps
  eng::Ref<eng::GameObject> moveTO;        // kept for the scene
 private:
  int speed = 50;                          // kept for the scene
  float duration = 0;                      // kept for the scene
 public:
  eng::List<eng::Ref<eng::GameObject>> pos;  // the stops it runs between (at least one)
  eng::Ref<eng::GameObject> diffPos;       // kept for the scene
  float dinoMove = 0;                      // running speed, units a second (positive)
  float forJump = 0;                       // kept for the scene
  int count = 0;                           // runs since the last pause decision
  eng::Ref<eng::GameObject> dinoCatch;     // the caught figure, hidden until the catch
  eng::Ref<eng::GameObject> dino;          // the runner: animator ("thiefIdle", "tWalk") and 2D collider
  eng::Ref<eng::GameObject> dinoParent;    // kept for the scene
  eng::Ref<eng::GameObject> carBody;       // the police car's body; the caught figure rides on it
  eng::Ref<eng::GameObject> carParticles;  // at the car when the figure lands
  eng::Ref<eng::GameObject> starParticles; // the burst at the catch
  eng::vec3 carPos{0.0f};                  // kept for the scene
  eng::Ref<eng::GameObject> forCarDown;    // animator with the state "policeCar"
  eng::Ref<dinoControl> control;           // the chase

  void Start() override;
  void Update() override;

  void ChangePos();
  void forDinoStatic();
  void forDinoReset();
  void forDinoJump();
  void forbitDelay();
  void forDinooff();
  void forStopParticles();

  // Height of the caught figure's hop into the car, in world units.
  static constexpr float kFigureHop = 2;

  static void Describe(eng::ScriptTypeBuilder<DinoThiefRun>& t);

 private:
  eng::Tween running;  // the run under way
  void runDone();
  void caught();
  void figureLanded();
};

}  // namespace rt
