#pragma once
// The physics world of one World: a Box2D world behind this interface (no Box2D type
// shows here). One scene unit is one metre; gravity (0, -9.81) by default; every step is
// Time::kFixedDeltaTime (0.02 s) with 8 velocity and 3 position iterations.
//
// One step (World::frame runs it after the scripts' FixedUpdate, as many times as the
// accumulated game time holds a fixed step; none at time scale 0):
//   1. sync: bodies and fixtures are made for new rigid bodies and live colliders, removed
//      for those that left the simulation (disabled, inactive, not simulated), rebuilt for
//      colliders whose shape, scale, offset or place on their body changed (by more than
//      float noise: a body's own motion never rebuilds its fixtures); layers and the
//      collision matrix are applied; transforms moved since the last step are pushed into
//      their bodies; joints are made or removed. Only what moved or changed is looked at:
//      the transforms under bodies and colliders and the colliders' settings are written
//      through setters that tell the physics world (transform_watch.h,
//      fixture_sync.h), so a collider or body that stays where it is costs nothing;
//   2. one Box2D step;
//   3. dynamic and kinematic bodies write their position and rotation to their transforms
//      (those that slept through the step write nothing: they did not move); frozen
//      coordinates are put back;
//   4. trigger callbacks: for every pair of colliders of which at least one is a trigger,
//      OnTriggerExit2D for pairs that stopped touching, then OnTriggerEnter2D for pairs that
//      started, each once per pair, to the scripts of both colliders' objects and of their
//      rigid bodies' objects where those differ. The scripts called are those on active
//      objects that have woken (a disabled script is told too, so that it can enable
//      itself). A collider that is destroyed while touching raises the exit on the other
//      side at once; one that is disabled or deactivated raises it on both sides at the
//      next step. Objects going with a scene load raise nothing. Non-trigger contacts
//      raise nothing. As in Box2D, only pairs with at least one dynamic body touch: a
//      trigger without a rigid body (static) notices dynamic bodies, not kinematic or
//      static ones; but a kinematic body with full kinematic contacts (rigidbody_2d.h)
//      also touches static and kinematic colliders, found by a sweep of its shapes after
//      the step. Box2D reports the sensor contacts that begin and end; a step where none
//      did calls nothing.
// Queries (Physics2D) sync first (but for the joints, which they do not see), so they see
// colliders made or moved since the last step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_settings.h"

namespace eng {

class WorldCore;
class Component;
class GameObject;
class Collider2D;
class Rigidbody2D;
class Joint2D;

struct RaycastHit2D;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(WorldCore& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  // Layer names, collision matrix and gravity. Changing them takes effect at the next step.
  const PhysicsSettings& settings() const { return settings_; }
  void setSettings(const PhysicsSettings& s);
  void setLayerCollision(int a, int b, bool collide);
  vec2 gravity() const { return settings_.gravity; }
  void setGravity(vec2 g);
  // Whether ray casts and point queries find triggers (default false).
  bool queriesHitTriggers = false;
  // Most colliders without a rigid body that share one Box2D body (fixture_sync.h).
  static constexpr int kSceneryPerBody = 64;

  // One physics step of dt seconds (see above).
  void step(float dt);
  // Step 1 alone: brings the Box2D world up to date with the scene.
  void sync();

  // Queries; layerMask bit i admits layer i.
  // The nearest hit; allocates nothing.
  RaycastHit2D raycast(vec2 origin, vec2 direction, float distance, uint32_t layerMask);
  std::vector<RaycastHit2D> raycastAll(vec2 origin, vec2 direction, float distance, uint32_t layerMask);
  // Every hit into `hits` (cleared first, its storage kept); their number.
  int raycastAll(vec2 origin, vec2 direction, float distance, uint32_t layerMask, std::vector<RaycastHit2D>& hits);
  Collider2D* overlapPoint(vec2 point, uint32_t layerMask);
  std::vector<Collider2D*> overlapPointAll(vec2 point, uint32_t layerMask);

  // Pairs of colliders touching now where one is a trigger (for tests and tools).
  int triggerPairCount() const;
  // Pairs looked at by trigger callbacks' bookkeeping since the world began: after a step, only
  // the pairs whose touching changed in it; when a collider goes, only its own.
  int64_t triggerPairsLookedAt() const;
  // Bodies, fixtures and joints in the Box2D world (for tests and benchmarks).
  int bodyCount() const;
  int fixtureCount() const;
  int jointCount() const;
  // The most fixtures any one Box2D body holds now.
  int longestFixtureList() const;
  // Dynamic and kinematic bodies that are awake (Box2D lets resting ones sleep).
  int awakeBodyCount() const;
  // Box2D's contacts: pairs of fixtures whose boxes overlap, touching or not.
  int contactCount() const;
  // Fixtures made since the world began, rebuilds included: a steady scene makes none.
  int64_t fixturesMade() const;
  // Colliders looked at closely by a sync since the world began (their shape, place and
  // body compared with their fixture's): only those whose transform or settings changed, so a
  // steady scene, a body's own motion included, adds none.
  int64_t collidersUpdated() const;
  // Syncs that looked at every tracked body or every collider (after a change of the hierarchy
  // or of a body's own simulation setting): activating, deactivating, destroying or moving
  // objects to another layer adds none.
  int64_t fullSyncs() const;

  // ---- engine internals (World and the physics components call these)
  void track(Component& c);
  void onObjectDestroying(GameObject& o);
  void onComponentDestroying(Component& c);
  void onHierarchyChanged() { ++hierarchyVersion_; }
  // o was activated or deactivated, moved to another layer or began to be destroyed: its
  // bodies and colliders are looked at by the next sync.
  void onTakingPartChanged(GameObject& o);
  // A tracked collider's shape or settings changed; a tracked body left or joined the
  // simulation by its own setting.
  void colliderChanged(Collider2D& c);
  void onBodyChanged();
  void onMoveAsked();  // a body's MovePosition or MoveRotation, for the next step
  void forget(Collider2D& c);  // out of the world without callbacks
  void teardown();  // the world is going: no more callbacks
  void setQuiet(bool q) { quiet_ = q; }  // while a scene unloads: no trigger exits
  bool quiet() const { return quiet_; }
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  // One ray: the nearest hit into `nearest`, or every hit, unsorted, appended to `all`. False
  // for a ray that is no ray (no direction, no length, an origin that is not a number).
  bool castRay(vec2 origin, vec2 direction, float distance, uint32_t layerMask, RaycastHit2D* nearest,
               std::vector<RaycastHit2D>* all);

  WorldCore& world_;
  PhysicsSettings settings_;
  uint32_t hierarchyVersion_ = 0;
  bool quiet_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
