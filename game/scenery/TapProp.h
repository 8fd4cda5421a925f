#pragma once
// Something on the screen a child may tap while a scene plays on its own (an opening, a cut
// scene, a wait): a tap on its picture (not on a control in front of it) plays a sound of the sound manager and a short
// movement of the picture, a bounce, a wiggle or a duck, that ends where it began. Taps
// while it moves are ignored. It reads the pointer itself and touches nothing but its own
// picture's scale or rotation, so the scene's own steps go on exactly as without it; while
// the game is paused it does not answer.
#include <string>

#include "engine/render/geometry.h"
#include "engine/world/world.h"

namespace rt {

class TapProp : public eng::Script {
  RT_SCRIPT(TapProp)
 public:
  std::string sound;           // the sound manager's clip slot played at a tap ("bell")
  std::string move = "Bounce";  // "Bounce" (stretch up), "Wiggle" (turn to and fro), "Duck" (squash down)
  float amount = 0.15f;        // share of the size for a bounce or duck; degrees for a wiggle
  float seconds = 0.6f;        // the whole movement, there and back
  float pad = 0.3f;            // metres around the picture that count as a tap on it
  eng::Ref<eng::GameObject> art;  // the picture that moves and is tapped; none: this object

  void Update() override;

  // Plays the sound and the movement unless one is running.
  void Tap();
  bool moving() const;
  // Where the picture is drawn: its own drawing with that of the parts below it (a figure of
  // several sprites); nothing when none of it is on.
  eng::Bounds drawn();

  static void Describe(eng::ScriptTypeBuilder<TapProp>& t);

 private:
  eng::GameObject& picture();
  bool under(eng::vec2 screen);

  double until_ = -1;  // game time the running movement ends; below 0: none runs
  eng::vec3 restScale_{1.0f};
  eng::quat restRotation_{1, 0, 0, 0};
};

}  // namespace rt
