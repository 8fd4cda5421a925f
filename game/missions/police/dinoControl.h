#pragma once
// The chase of the police missions, after the robbery cut scene: the thieves' getaway, the
// cut-scene police car swapped for the physics car the child drives, the first thief caught
// by a tap, the row of reward cards sliding in, and each thief caught on the road filling
// the next card (`Count` in game state, read by the jail scene). The scene starts the
// getaway through forCutScene or AnimController.Complete; the thieves on the road call
// forDinoCount.
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"

namespace rt {

class dinoControl : public eng::Script {
  RT_SCRIPT(dinoControl)
 public:
  eng::Ref<eng::GameObject> canv;            // holds the driving input, disabled until the hand-over
  eng::Ref<eng::GameObject> gameObj;         // holds the run manager, disabled until the hand-over
  eng::Ref<eng::GameObject> forCarDown;      // animator with the state "policeCar"
  eng::Ref<eng::GameObject> brake;           // the brake button
  eng::Ref<eng::GameObject> distanceSlider;  // the distance bar
  eng::Ref<eng::GameObject> race;            // the gas button
  eng::Ref<eng::GameObject> car;             // the cut-scene police car
  eng::Ref<eng::GameObject> origCar;         // the physics car; its first child has the CarController
  eng::Ref<eng::GameObject> dino;            // the first thief, with a 2D collider
  eng::Ref<eng::GameObject> backimage;       // shown while the first thief waits for the tap
  eng::Ref<eng::GameObject> handAssistance;  // the hand pointing at the first thief
  eng::Ref<eng::GameObject> carParticles;    // at the car when the first thief lands in it
  eng::Ref<eng::GameObject> bank, jew;       // the robbery sets; kept for the scene
  eng::Ref<eng::GameObject> tyre1, tyre2;    // the cut-scene car's wheels, each spun by an animator
  eng::Ref<eng::GameObject> policeCar, Collider, desti, desti1;  // kept for the scene
  eng::List<eng::Material> skybox;           // one is the sky, at random
  bool check = false;                        // kept for the scene
  eng::List<eng::SpriteRef> bodies;          // the car's body pictures, by "SelectedCar"
  eng::Ref<eng::SpriteRenderer> carBody;     // the driven car's body
  bool stop = false, Run = false, End = false;  // kept for the scene
  eng::List<eng::Ref<eng::GameObject>> cards;   // the card slots in order: UI images, each with a child
  eng::SpriteRef fill;                       // a filled slot's picture
  float diff = 0;                            // kept for the scene
  eng::Ref<eng::GameObject> smoke1, smoke2;  // the getaway's smoke
  eng::Ref<eng::GameObject> wall;            // the blown wall, shown with the blast
 private:
  eng::vec2 position{0.0f};  // kept for the scene
 public:
  eng::Ref<eng::GameObject> firework;  // shown when every card slot is filled
  // The panel that holds the gas, the brake and the distance bar: closed from the start
  // until the first thief is caught (forRaceOn opens it), so the pedals that the robbery
  // shows as it ends wait there, and no child drives off before the first catch. Optional.
  eng::Ref<eng::GameObject> controls;
 private:
  int cIndex = 0;  // the next card to slide in
  // The first thief has been tapped: its catch is under way or done. "DinoTutorial" is
  // written only when the catch jump lands, so without this a second press during the jump
  // would count the same thief again.
  bool firstThiefTapped = false;

 public:
  void Start() override;
  void Update() override;

  void forCutScene();
  void dinoMove();
  void forCarMove();
  void forCarScene();
  void forDinoInCarSound();
  void forRaceOn();
  void ActiveCards();
  void forDinoCount();
  void forBack();
  void forCarDinoOn() {}
  void forCatchDinoVoice() {}

  int cardIndex() const { return cIndex; }

  // Where the first thief lands in the car.
  static constexpr eng::vec3 kFirstThiefLanding{-5, -8.69f, 0};
  // The cards' place in the row, as their local y.
  static constexpr float kCardY = 303;
  // The least camera size while the first thief waits by the car (half the view's height,
  // in world units), and the seconds the camera takes to ease out to it.
  static constexpr float kCloseUpSize = 3;
  static constexpr float kCloseUpEase = 0.5f;
  // A hand-over drive shorter than this (world units) leaves the wheels still.
  static constexpr float kStandingStill = 0.05f;

  static void Describe(eng::ScriptTypeBuilder<dinoControl>& t);

 private:
  eng::Routine handOver();
  eng::Routine slideCards();
  void fillCard(int slot);
  void spinWheels(bool on);  // the cut-scene car's wheel animators
  void firstThiefCaught();
};

}  // namespace rt
