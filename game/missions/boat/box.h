#pragma once
// The rescue spot of the pony rescue. When the boat's marker "Forboat" enters its trigger,
// the rope shows; a tap on the pony throws the rope's loop onto it; holding the pull button
// draws the loop, with the pony in it, to the boat; the pony jumps in, the level-end effects
// play, the river clean-up opens ("CleanOpen") and the boat sails off to the mission
// selection.
#include "engine/fx/particle_system.h"
#include "engine/world/world.h"

namespace rt {

class box : public eng::Script {
  RT_SCRIPT(box)
 public:
  eng::Ref<eng::GameObject> popUp;       // the hint shown when the boat arrives
  eng::Ref<eng::GameObject> rope;
  eng::Ref<eng::GameObject> pony;        // in the water: a 2D collider (its tap area) and an animator
  eng::Ref<eng::GameObject> end;         // the loop at the rope's end, with a 2D collider
  eng::Ref<eng::GameObject> dino;        // the rescuer on the boat
  eng::Ref<eng::GameObject> ponyInside;  // the pony held in the loop
  bool start = false;                    // the pony tap is armed
 private:
  float moveSpeed = 0.6f;                // the pull, in local units per second
 public:
  bool pull = false;                     // the pull button is held
  bool reach = false;                    // the rescue has ended
  eng::Ref<eng::GameObject> left;        // the back direction button
  eng::Ref<eng::GameObject> right;       // the right direction button
  eng::Ref<eng::GameObject> boat;
  eng::Ref<eng::GameObject> pullButton;  // its first child is the hint shown while it is not held
  eng::Ref<eng::GameObject> ponyhandInd;  // the hand at the pony
  eng::List<eng::Ref<eng::ParticleSystem>> levelEnd;
  eng::List<eng::Ref<eng::ParticleSystem>> emojis;  // run until the level end
 private:
  bool forCheck = false;  // the pony-into-boat step has run
  int count = 0;          // arrivals of the boat's marker

 public:
  static constexpr float kPullToX = 3.4f;  // the loop's local x at the boat
  static constexpr eng::vec3 kLoopLanding{8.26f, -3.29f, 0};
  static constexpr eng::vec3 kPonyToLoop{53.7f, -0.82f, 0};   // world
  static constexpr eng::vec3 kPonyInBoat{-0.67f, -2.83f, 0};  // local to the boat
  static constexpr eng::vec3 kLoopStowed{1.32f, -2.17f, 0};
  static constexpr float kSailOffX = 69;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  void Down();
  void up();
  void fordelayVoice();

  int arrivals() const { return count; }
  bool ponyInBoat() const { return forCheck; }

  static void Describe(eng::ScriptTypeBuilder<box>& t);

 private:
  bool pressedOnPony() const;
  eng::Routine throwLoop();
  eng::Routine intoTheBoat();
  eng::Routine levelEnding();
};

}  // namespace rt
