#pragma once
// Runs the animators and particle systems of one world in frame step 7: animators first
// (their events may start or stop particles), then particles. Components join when their
// object first becomes active; destroyed ones drop out by themselves.
#include <vector>

#include "engine/core/ref.h"
#include "engine/fx/particle_collision.h"

namespace eng {

class WorldCore;
class Animator;
class ParticleSystem;

class FxSystem {
 public:
  explicit FxSystem(WorldCore& w) : world_(w) {}
  void add(Animator& a);
  void add(ParticleSystem& p);
  // Advances everything by dt seconds of game time; dt <= 0 changes nothing.
  void update(float dt);

  size_t animatorCount() const { return animators_.size(); }
  size_t particleSystemCount() const { return systems_.size(); }

 private:
  template <class T>
  static void addOnce(std::vector<Ref<T>>& list, T& c);

  WorldCore& world_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ParticleSystem>> systems_;
  ParticleHitQuery hits_;
};

}  // namespace eng
