#pragma once
// The robbery inside the bank, a routine of steps at fixed times from its start: the robber
// stops (2 s), the vault opens with smoke and alarm lights (2.2 s), the coins pour out
// (2.5 s), the robber walks off with the money (5 s), the picture fades to black (6.5 s)
// and the outside set takes its place (8.5 s). Each step can also be called by name.
#include "engine/world/world.h"

namespace rt {

class forDinoRobbery : public eng::Script {
  RT_SCRIPT(forDinoRobbery)
 public:
  eng::Ref<eng::GameObject> locker;         // the vault door; its animator is off at first
  eng::Ref<eng::GameObject> smokeparticle;  // smoke at the vault
  eng::Ref<eng::GameObject> dino;           // the robber; animator with "dinoAnimation2"
  eng::Ref<eng::GameObject> bg;             // sprite that fades to black
  eng::Ref<eng::GameObject> moneyBundle;
  eng::Ref<eng::GameObject> firstscene;     // the inside-the-bank set
  eng::Ref<eng::GameObject> bankscene;      // the outside set
  eng::Ref<eng::GameObject> legs, arms;     // the robber's limbs, each with an animator
  eng::Ref<eng::GameObject> light1, light2; // alarm lights; animators off at first
  eng::Ref<eng::GameObject> dino1, dino2;   // further thieves of the inside set
  eng::Ref<eng::GameObject> openMouth, closemouth;

  // Seconds from the start to each step.
  static constexpr float kLegsStop = 2, kLocker = 2.2f, kMoney = 2.5f, kOutgoing = 5, kFade = 6.5f, kScene = 8.5f;

  void Start() override;
  void forLocker();
  void forMoney();
  void foroutgoing();
  void forBG();
  void forscene();
  void forLegsAnimation();

  static void Describe(eng::ScriptTypeBuilder<forDinoRobbery>& t);

 private:
  eng::Routine robbery();
};

}  // namespace rt
