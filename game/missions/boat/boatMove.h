#pragma once
// The pony rescue's opening cut scene: the boat sails in and hits a rock, the camera shakes,
// the pony jumps overboard and lands in the river, and the rescue scene opens directly.
#include "engine/fx/particle_system.h"
#include "engine/world/world.h"

namespace rt {

class boatMove : public eng::Script {
  RT_SCRIPT(boatMove)
 public:
  eng::Ref<eng::GameObject> boat;
  eng::Ref<eng::GameObject> pony;   // on the boat; jumps away at the impact
  eng::Ref<eng::GameObject> pony2;  // the fallen pony, shown in its place
  eng::Ref<eng::ParticleSystem> hit;                  // the impact burst
  eng::List<eng::Ref<eng::GameObject>> particles;     // switched on at the impact
  eng::Ref<eng::GameObject> back;                     // the picture shown before the scene changes
  eng::List<eng::Ref<eng::ParticleSystem>> emoji;     // played as the pony falls

  static constexpr float kImpactX = 3.7f;  // the boat's local x at the rock
  static constexpr float kSailSeconds = 8;
  static constexpr float kShakeSeconds = 0.2f;
  static constexpr float kShakeAmount = 0.2f;
  static constexpr eng::vec3 kPonyLanding{-2.563f, 0.61f, 0};

  void Start() override;

  void boatmove();
  void forDelay();
  void aferFall();
  void forPony();
  void backImage();
  void forLoadScene();

  static void Describe(eng::ScriptTypeBuilder<boatMove>& t);

 private:
  eng::Routine sail();
};

}  // namespace rt
