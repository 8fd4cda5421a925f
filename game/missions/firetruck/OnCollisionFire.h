#pragma once
// On the water jet: each water drop that hits a flame (an object tagged "fire") puts it out
// and leaves a puff of steam there; every eleventh flame tells the mission that the floor
// is out.
#include "engine/world/world.h"

namespace rt {

class OnCollisionFire : public eng::Script {
  RT_SCRIPT(OnCollisionFire)
 public:
  int counter = 0;                       // flames out since the last report
  eng::Ref<eng::GameObject> extinguish;  // the steam puff copied where a flame went out

  // Flames out before the floor counts as put out, less one.
  static constexpr int kFlamesPerReport = 10;

  void OnParticleCollision(eng::GameObject& other) override;

  static void Describe(eng::ScriptTypeBuilder<OnCollisionFire>& t);
};

}  // namespace rt
