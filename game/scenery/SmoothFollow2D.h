#pragma once
// On a camera: keeps the object tagged `targetTag` at the viewport point `position`
// (0..1 across and up the screen). The target is looked up once, at the end of the first
// frame. Cut scenes (game state `CutScene`) leave the camera alone.
#include <string>

#include "engine/world/world.h"

namespace rt {

class SmoothFollow2D : public eng::Script {
  RT_SCRIPT(SmoothFollow2D)
 private:
  eng::vec3 velocity{0.0f};         // smoothing state, units per second
 public:
  eng::Ref<eng::GameObject> target;  // the followed object; found on start
  float startDelay = 0.03f;          // kept for the scene; not used here
  std::string targetTag = "Player";
  eng::vec2 position{0.3f, 0.5f};    // where on the screen the target is held

  // How long the camera takes to catch up, in seconds: none, it lands on its place.
  static constexpr float kSmoothTime = 0;

  void Start() override;
  void Update() override;

  static void Describe(eng::ScriptTypeBuilder<SmoothFollow2D>& t);

 private:
  eng::Routine findTarget();
};

}  // namespace rt
