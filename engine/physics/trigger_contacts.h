#pragma once
// Inside the physics folder only: triggers. Box2D reports the sensor contacts that begin and
// end (as a contact listener, during the step or when a fixture or body goes); after each step
// the scripts are told of the pairs that ended and began since they were last told (see
// physics_world.h for who hears).
//
// What it costs follows what changed: each pair of colliders is one record, found from either
// collider (each collider heads a list of its pairs), and a contact that begins or ends, or a
// change found by the kinematic sweep, puts its pair on the list the next dispatch looks at. A
// step in which no sensor contact began or ended costs nothing here, and one in which a few
// did costs those few, however many pairs touch elsewhere.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_access.h"

namespace eng::physics_detail {

class TriggerContacts final : public b2ContactListener {
 public:
  explicit TriggerContacts(PhysicsWorld::Impl& w);

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // After a step: finds the pairs Box2D leaves out (a kinematic body with full kinematic
  // contacts against static and kinematic colliders, see rigidbody_2d.h) by testing the
  // shapes of such bodies against what the broad phase holds near them. Costs a walk over
  // the live bodies when no body asks for it.
  void sweepKinematic();
  // After a step: OnTriggerExit2D for the pairs that stopped touching, then OnTriggerEnter2D
  // for those that started, each once per pair, each list in the order of the pairs' keys.
  void dispatch();
  // A collider leaves the world now: its pairs end, told to whoever stays when `tellOthers`.
  void release(Collider2D& c, bool tellOthers);
  // Pairs as the scripts were last told of them.
  int pairCount() const { return told_; }
  // Pairs looked at by dispatches and releases so far.
  int64_t lookedAt() const { return lookedAt_; }
  void clear();

 private:
  // Two colliders of which one is a trigger, from the moment they first touch until the
  // dispatch after they stopped. Side 0 is a's, side 1 is b's: next and prev chain the pair
  // into the list of that side's collider (ColliderLink::firstPair).
  struct Pair {
    uint64_t ka = 0, kb = 0;  // handle keys, ka < kb
    Ref<Collider2D> a, b;
    int contacts = 0;       // Box2D contacts between the two touching now
    bool swept = false;     // touching by the kinematic sweep now
    bool told = false;      // touching as the scripts were last told
    bool marked = false;    // on changed_: the next dispatch looks at it
    bool detached = false;  // its colliders left (release); the dispatch frees it
    uint32_t sweep = 0;     // the last sweep that found it
    int next[2] = {-1, -1}, prev[2] = {-1, -1};
    bool touching() const { return contacts > 0 || swept; }
  };
  // What a dispatch or a release tells.
  struct Told {
    uint64_t ka, kb;
    Ref<Collider2D> a, b;
    bool operator<(const Told& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
  };
  // The two colliders of a contact or fixture pair where one is a trigger, in key order.
  static bool collidersOf(b2Fixture* fa, b2Fixture* fb, Collider2D*& a, Collider2D*& b);
  // The pair of a and b (a's key below b's), or -1.
  int find(Collider2D& a, Collider2D& b) const;
  int findOrMake(Collider2D& a, Collider2D& b);
  void link(int slot, int side, Collider2D& c);
  void unlink(int slot, int side, Collider2D& c);
  void free(int slot);
  void mark(int slot);
  // Tells the scripts of `self`'s object (and of its rigid body's object) about `other`.
  void tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter);
  void tellPair(const Told& p, bool enter);

  PhysicsWorld::Impl& w_;
  std::vector<Pair> pairs_;
  std::vector<int> unused_;    // free entries of pairs_
  std::vector<int> changed_;   // pairs whose touching may have changed since the last dispatch
  std::vector<int> looking_;   // changed_ as a dispatch takes it
  std::vector<int> swept_;     // pairs touching by the kinematic sweep
  std::vector<int> sweeping_;  // kept between steps so that a step allocates nothing
  std::vector<b2Fixture*> near_;
  std::vector<Told> gone_, fresh_;
  uint32_t sweeps_ = 0;
  int told_ = 0;
  int64_t lookedAt_ = 0;
};

}  // namespace eng::physics_detail
