#pragma once
// The helicopter missions, on the main camera: the fire mission (game state `home`) and the
// man-rescue mission share one scene. An intro (the fire fighter at the burning house, or
// the burning roof top), the take-off, the flight to the target on the direction buttons
// (HeliController), the task at the target (onHeliCollison), the flight back to the target,
// then the landing, the celebration and the way out. The cut scenes are routines that await
// their tweens one after another, each chain on its planned times (ChainClock): the house
// intro 16.5 s, the roof intro 8.25 s, the take-off 18.75 s, the landing 9.2 s.
//
// What this script expects of its scene:
// - on the main camera (tagged "MainCamera"): this script and a SmoothFollow2D, off until
//   the flight begins (it finds the helicopter by the tag "Player" when first switched on);
// - a SoundManager whose clip slots `fire`, `heliWaterSplash`, `heliLoop`, `dinoFootSteps`,
//   `thiefjump`, `heliStart`, `yay`, `buttonClicked`, `tapDino`, `manHelp` and `ladder` are
//   filled, and voice-overs 9 and 22 to 27, 30 and 31;
// - `bgback`: a full-screen UI image, transparent black, drawn over every set (the fades);
// - the house intro: `HouseScene` (hidden) with `truck`, which drives to local x 7.5, and
//   `fighter` (animator off: spraying) with its water jet `parti` (not playing on awake);
//   `HouseInside` (hidden);
// - the roof intro: `RoofTop` (hidden), where `truck` drives to world x 0;
// - the take-off set `TakingOff` (hidden): the mover `helicopter` (to local y -1.61, then
//   1.18, then world x 15) with the body `heli` (animator off: the wobble) and the rotors
//   `wing1`, `wing2` (animators off; `wing2`'s has "tyreforward"); the pilot `Dino1`, who
//   walks to local x -2 and jumps into the helicopter;
// - the landing set (shown by onHeliCollison): the mover `helicopter2` (to local x 0, then
//   y -1.61) with the body `heli2` and the rotors `wing11`, `wing22` (animators on;
//   `wing22`'s has "tyreforward"); the pilot `Dino2`, who jumps out and walks to local x 38;
//   `particles` (hidden): the celebration;
// - the flight, hidden until the take-off ends: `helli` (the flying helicopter, tagged
//   "Player", a kinematic body with a collider; its parent carries HeliController, its
//   child rotor an animator with "tyreforward", "tyreback" and "tyreidle"), placed inside
//   the corridor x -7 to 100, y -5 to -3.9; `controls` (the four direction buttons, each
//   calling HeliController.OnDown with 0 left, 1 right, 2 up, 3 down on press, and OnUp1 or
//   OnUp2 on release); `bg`, `buildings`, `set` (scenery), `houseFire` (the flight's fire),
//   `blackImage` (a cover);
// - the target: onHeliCollison with its trigger and its task sets;
// - `flyHand` (optional): a hand at the right button, hidden at first;
// - `skybox`: at least one sky material;
// The flight's controller zooms the camera towards size 6 whenever no side button is held,
// intros included, so every set is framed for size 6.
// - a back button calling forBack.
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

namespace rt {

class ChainClock;

class HeliMain : public eng::Script {
  RT_SCRIPT(HeliMain)
 public:
  eng::Ref<eng::GameObject> HouseScene;   // the burning-house set of the fire intro
  eng::Ref<eng::GameObject> truck;        // drives in during the intros
  eng::Ref<eng::GameObject> fighter;      // the fire fighter; animator (spraying) off at first
  eng::Ref<eng::GameObject> HouseInside;  // the inside-the-house set
  eng::Ref<eng::Image> bgback;            // the full-screen black fade
  bool IsHouse = false;                   // kept for the scene
  eng::Ref<eng::ParticleSystem> parti;    // the fire fighter's jet
  eng::Ref<eng::GameObject> RoofTop;      // the roof-top set of the rescue intro
  eng::Ref<eng::GameObject> TakingOff;    // the take-off set
  eng::Ref<eng::GameObject> Landing;      // kept for the scene (the target shows the landing)
  eng::Ref<eng::GameObject> heli;         // take-off helicopter: body (animator: wobble)
  eng::Ref<eng::GameObject> helicopter;   // and its mover
  eng::Ref<eng::GameObject> wing1, wing2;  // and its rotors
  eng::Ref<eng::GameObject> Dino1;        // the pilot who boards
  eng::Ref<eng::GameObject> heli2;        // landing helicopter: body
  eng::Ref<eng::GameObject> helicopter2;  // and its mover
  eng::Ref<eng::GameObject> wing11, wing22;  // and its rotors
  eng::Ref<eng::GameObject> Dino2;        // the pilot who gets out
  eng::Ref<eng::GameObject> controls;     // the four direction buttons
  eng::Ref<eng::GameObject> helli;        // the flying helicopter; its parent has HeliController
  eng::Ref<eng::GameObject> bg;           // the flight's background
  eng::Ref<eng::GameObject> buildings;    // the flight's buildings
  eng::Ref<eng::GameObject> blackImage;   // black cover
  eng::Ref<eng::GameObject> particles;    // the celebration
  eng::Ref<eng::GameObject> set;          // the flight's scenery
  eng::Ref<eng::GameObject> houseFire;    // the flight's fire
  eng::List<eng::Material> skybox;        // one is the sky, at random
  eng::vec3 pos{0.0f};                    // helli's local position at the start
  // A hand at the right button, shown whenever the child flies to the target, so a child who
  // does not know the way is never left with nothing to do (none: no hand).
  eng::Ref<eng::GameObject> flyHand;

  void Start() override;

  void Landingdo();
  void forVoices();
  void forStopwater();
  void forHelliHouse();
  void forHelliSaveMan();
  void forLoad1();
  void forLoad2();
  void forBack();

  // The back button was pressed: the scene is on its way out.
  bool leaving() const { return isLeaving; }

  static void Describe(eng::ScriptTypeBuilder<HeliMain>& t);

 private:
  // A landing plays once a scene, so one mission is counted once.
  bool hasLanded = false;
  bool isLeaving = false;

  eng::Routine houseIntro();
  eng::Routine roofIntro();
  eng::Routine takeOff(ChainClock& clock);
  eng::Routine landing();
  // The fade image to opaque or clear black, linear, as the next link of `clock`'s chain.
  eng::Tween fadeIn(ChainClock& clock, float duration, float delay = 0);
  eng::Tween fadeOut(ChainClock& clock, float duration, float delay = 0);
  void leaveTo(int sceneIndex);
};

}  // namespace rt
