#pragma once
// A particle system: emits small sprites from its object, moves them under gravity, fades
// and sizes them over their life, and can bounce them off 2D colliders, reporting every hit
// to the scripts on both sides.
//
// Units: seconds of game time, world units, world units per second, degrees.
// Particles advance in frame step 7 (see World::frame), after the tweens and animators.
//
// Emission: `rateOverTime` particles a second, counted exactly (after t seconds of a cycle,
// floor(rate * t) particles), plus bursts of `count` at `time` seconds into each cycle. A
// cycle lasts `duration`; a looping system starts a new cycle (bursts fire again), a
// one-shot one stops emitting at its end. With the emission switch off nothing is emitted
// but the cycle clock runs on. At most `maxParticles` live at once; extra ones are dropped.
//
// Shape: particles start on a segment of half-width `radius` across the object's local x,
// and head along its local up (+y) turned by a random angle within +-`angle` degrees.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fx/curves.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace eng {

class Collider2D;
class ParticleHitQuery;

enum class SimulationSpace { Local, World };

struct Particle {
  vec3 position{0.0f};  // in the system's simulation space
  vec3 velocity{0.0f};  // units per second, same space
  float age = 0;
  float lifetime = 1;   // seconds; age >= lifetime ends the particle
  float startSize = 1;  // world units across
  Color startColor = Color::white();
  int sprite = 0;       // index into the texture sheet's sprites
  Handle inside;        // collider the particle is inside now (a hit is reported on entry)

  float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

struct ParticleMain {
  float duration = 5;
  bool loop = true;
  MinMax startLifetime{5};
  MinMax startSpeed{5};
  MinMax startSize{1};
  Color startColor = Color::white();
  float gravityModifier = 0;  // times (0, -9.81)
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool playOnAwake = true;
};

struct Burst {
  float time = 0;  // seconds into the cycle
  int count = 0;
  friend bool operator==(const Burst&, const Burst&) = default;
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;
  std::vector<Burst> bursts;
};

struct ParticleShape {
  float angle = 25;   // half the spread, degrees
  float radius = 0;   // half-width of the emitting segment, world units
};

struct ParticleCollision {
  bool enabled = false;
  uint32_t collidesWith = 0xFFFFFFFFu;  // bit n: layer n
  float bounce = 0;        // share of the speed into the surface kept, reversed
  float lifetimeLoss = 0;  // share of the start lifetime lost at each hit (1: dies)
};

struct TextureSheet {
  // One sprite is picked at random for each new particle; none: a soft round puff.
  List<SpriteRef> sprites;
  void setSprite(int index, SpriteRef s);  // grows the list when needed
};

class ParticleSystem : public ComponentOf<ParticleSystem, Drawable> {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& o);

  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  Curve sizeOverLifetime;      // times startSize
  Gradient colorOverLifetime;  // times startColor
  TextureSheet textureSheet;
  ParticleCollision collision;

  // Starts (or resumes) emitting; a system that had stopped starts a new cycle.
  void Play();
  // Stops emitting; live particles finish their lives. With clear, they go at once.
  void Stop(bool clear = false);
  // Removes every live particle.
  void Clear();
  // Emits n particles now (even while stopped or with emission off).
  void Emit(int n);
  void setEmissionEnabled(bool on) { emission.enabled = on; }

  // Emitting (between Play and Stop, or the end of a one-shot cycle).
  bool isPlaying() const { return playing_; }
  // Emitting or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  // A particle's world position, size and colour as drawn.
  vec3 worldPosition(const Particle& p) const;
  float currentSize(const Particle& p) const;
  Color currentColor(const Particle& p) const;

  // Advances by dt seconds: emission, motion, collisions (through `hits`, may be null when
  // the collision module is off), then reports the hits to the scripts. Called by the frame.
  void simulate(float dt, const ParticleHitQuery* hits);

  // Drawable: a unit square about the object (particles draw themselves).
  Rect localRect() const override { return {-0.5f, -0.5f, 1.0f, 1.0f}; }
  // The box of the live particles at their drawn size (empty without any).
  bool drawsOutsideRect() const override { return true; }
  Bounds drawnBounds() const override;
  void onActivated() override;

 private:
  friend class FxSystem;
  void emitOne();
  void startCycle();
  void wake();  // tells the frame that this system has something to step

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  double emitted_ = 0;     // particles owed by the rate this cycle (whole ones emitted)
  bool cycleFresh_ = true;  // bursts at time 0 not yet fired this cycle
  // The frame's bookkeeping (never copied): the order the system joined in, and whether it
  // is on the list of systems stepped each frame.
  uint64_t fxOrder_ = 0;
  bool fxJoined_ = false, fxAwake_ = false;
};

}  // namespace eng
