#pragma once
// Runs the animators and particle systems of one world in frame step 7: animators first
// (their events may start or stop particles), then particles. Components join when their
// object first becomes active; destroyed ones drop out by themselves.
//
// Only particle systems with something to do are stepped: those playing or with live
// particles. A system that is stopped and empty leaves the list after its step and comes
// back when it is played or emits, so systems waiting for their moment (a drum's blast, a
// pickup's sparkle) cost nothing however many a scene holds. The systems on the list are
// stepped in the order they joined, as if every system were stepped.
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
  // A joined system that was idle has started playing or has particles (ParticleSystem
  // calls it): it is stepped from now on. In this frame's walk too when it joined after the
  // one being stepped, as it would have been had it been on the list all along.
  void wake(ParticleSystem& p);
  // Advances everything by dt seconds of game time; dt <= 0 changes nothing.
  void update(float dt);

  size_t animatorCount() const { return animators_.size(); }
  size_t particleSystemCount() const { return systems_.size(); }
  // Systems stepped each frame: those playing or with live particles.
  size_t awakeParticleSystemCount() const { return awake_.size(); }

 private:
  template <class T>
  static void addOnce(std::vector<Ref<T>>& list, T& c);

  WorldCore& world_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ParticleSystem>> systems_;  // every system that joined, in joining order
  std::vector<Ref<ParticleSystem>> awake_;    // those stepped, in joining order
  uint64_t joins_ = 0;                        // joining order of the next system to join
  bool walking_ = false;                      // the particle walk is under way at awake_[cursor_]
  size_t cursor_ = 0;
  ParticleHitQuery hits_;
};

}  // namespace eng
