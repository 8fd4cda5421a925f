#pragma once
// Inside the physics folder only: triggers. Box2D reports the sensor contacts that begin and
// end (as a contact listener, during the step or when a fixture or body goes); the pairs of
// colliders touching now are kept sorted, and after each step the scripts are told of the
// pairs that ended and began since they were last told (see physics_world.h for who hears).
// A step in which no sensor contact began or ended costs nothing here.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_access.h"

namespace eng::physics_detail {

class TriggerContacts final : public b2ContactListener {
 public:
  explicit TriggerContacts(PhysicsWorld::Impl& w) : w_(w) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // After a step: finds the pairs Box2D leaves out (a kinematic body with full kinematic
  // contacts against static and kinematic colliders, see rigidbody_2d.h) by testing the
  // shapes of such bodies against what the broad phase holds near them. Costs a walk over
  // the bodies when no body asks for it.
  void sweepKinematic();
  // After a step: OnTriggerExit2D for the pairs that stopped touching, then OnTriggerEnter2D
  // for those that started, each once per pair.
  void dispatch();
  // A collider leaves the world now: its pairs end, told to whoever stays when `tellOthers`.
  void release(Collider2D& c, bool tellOthers);
  // Pairs as the scripts were last told of them.
  int pairCount() const { return static_cast<int>(told_.size()); }
  void clear();

 private:
  struct Pair {
    uint64_t ka, kb;  // handle keys, ka < kb
    Ref<Collider2D> a, b;
    int contacts = 1;  // Box2D contacts between the two (one for the shapes made here)
    bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
  };
  static bool pairOf(b2Contact* contact, Pair& out);
  static bool pairOf(b2Fixture* fa, b2Fixture* fb, Pair& out);
  // Tells the scripts of `self`'s object (and of its rigid body's object) about `other`.
  void tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter);
  void tellPair(const Pair& p, bool enter);

  PhysicsWorld::Impl& w_;
  std::vector<Pair> live_;         // touching in Box2D now, sorted
  std::vector<Pair> swept_;        // touching by the kinematic sweep now, sorted
  std::vector<Pair> sweeping_, merged_;
  std::vector<Pair> told_;         // touching as the scripts were last told, sorted
  std::vector<Pair> gone_, fresh_;  // kept between steps so that a step allocates nothing
  bool changed_ = false;
};

}  // namespace eng::physics_detail
