#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/script.h"
#include "engine/core/world_core.h"
#include "engine/fx/fx_system.h"
#include "engine/fx/particle_collision.h"
#include "engine/physics/box_collider_2d.h"

namespace eng {

namespace {

constexpr float kGravity = -9.81f;
constexpr float kMinDuration = 1e-3f;
constexpr float kSkin = 1e-4f;  // how far outside a face a bounced particle is put

}  // namespace

void TextureSheet::setSprite(int index, SpriteRef s) {
  if (index < 0) throw IndexOutOfRange("texture sheet sprite " + std::to_string(index));
  if (static_cast<size_t>(index) >= sprites.size()) sprites.resize(static_cast<size_t>(index) + 1);
  sprites[index] = std::move(s);
}

// A copy takes the settings, not the running state: it starts like a new system.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentOf<ParticleSystem, Drawable>(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      sizeOverLifetime(o.sizeOverLifetime),
      colorOverLifetime(o.colorOverLifetime),
      textureSheet(o.textureSheet),
      collision(o.collision) {}

void ParticleSystem::onActivated() {
  core().service<FxSystem>().add(*this);
  if (main.playOnAwake) {
    Clear();
    playing_ = false;
    Play();
  }
}

void ParticleSystem::startCycle() {
  cycleTime_ = 0;
  emitted_ = 0;
  cycleFresh_ = true;
}

void ParticleSystem::Play() {
  if (playing_) return;
  startCycle();
  playing_ = true;
  wake();
}

void ParticleSystem::wake() {
  if (fxJoined_ && !fxAwake_) core().service<FxSystem>().wake(*this);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
  // A full system takes no more, so a huge count ends at once.
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < main.maxParticles; ++i) emitOne();
  if (!particles_.empty()) wake();
}

void ParticleSystem::emitOne() {
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Random& r = core().random();
  Particle p;
  p.lifetime = main.startLifetime.draw(r);
  const float speed = main.startSpeed.draw(r);
  p.startSize = main.startSize.draw(r);
  p.startColor = main.startColor;
  const float across = shape.radius > 0 ? r.range(-shape.radius, shape.radius) : 0.0f;
  const float angle = shape.angle > 0 ? glm::radians(r.range(-shape.angle, shape.angle)) : 0.0f;
  p.sprite = textureSheet.sprites.size() > 1 ? r.range(0, static_cast<int>(textureSheet.sprites.size())) : 0;
  const vec3 offset(across, 0, 0);
  const vec3 dir(-std::sin(angle), std::cos(angle), 0);
  if (main.simulationSpace == SimulationSpace::World) {
    p.position = transform().transformPoint(offset);
    p.velocity = transform().rotation() * dir * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

Bounds ParticleSystem::drawnBounds() const {
  vec2 mn(0.0f), mx(0.0f);
  bool any = false;
  for (const Particle& p : particles_) {
    const float half = std::abs(currentSize(p)) * 0.5f;
    const vec2 c = vec2(worldPosition(p));
    mn = any ? glm::min(mn, c - half) : c - half;
    mx = any ? glm::max(mx, c + half) : c + half;
    any = true;
  }
  return any ? Bounds::fromMinMax(vec3(mn, 0.0f), vec3(mx, 0.0f)) : Bounds::nothing();
}

float ParticleSystem::currentSize(const Particle& p) const {
  return p.startSize * sizeOverLifetime.evaluate(p.normalizedAge());
}

Color ParticleSystem::currentColor(const Particle& p) const {
  const Color g = colorOverLifetime.evaluate(p.normalizedAge());
  return {p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a};
}

void ParticleSystem::simulate(float dt, const ParticleHitQuery* query) {
  if (dt <= 0) return;
  const bool inWorld = main.simulationSpace == SimulationSpace::World;
  // Gravity is a world direction; local particles feel it turned into the object's frame.
  vec3 gravity(0, kGravity * main.gravityModifier, 0);
  if (!inWorld) gravity = glm::inverse(transform().rotation()) * gravity;
  const bool colliding = collision.enabled && query && !query->empty();

  struct Hit {
    Ref<GameObject> other;
    Ref<Collider2D> collider;
  };
  std::vector<Hit> hits;

  // 1. Age and move the live particles; end the expired ones.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    const vec3 before = p.position;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    if (colliding) {
      const vec3 at = inWorld ? p.position : transform().transformPoint(p.position);
      Collider2D* c = query->hit(vec2(at), collision.collidesWith);
      if (c && c->handle() != p.inside) {
        hits.push_back({c->gameObject().ref(), Ref<Collider2D>(c)});
        p.age += collision.lifetimeLoss * p.lifetime;
      }
      if (c && !c->isTrigger()) {
        // Out onto the face it came through, the speed into the surface reversed and scaled
        // by bounce. Resting on the face keeps touching the same collider: no new hit.
        const vec3 from = inWorld ? before : transform().transformPoint(before);
        const Bounds b = c->bounds();
        const vec3 mn = b.min(), mx = b.max();
        vec3 normal(0.0f), out = at;
        if (from.x < mn.x) normal.x = -1, out.x = mn.x - kSkin;
        else if (from.x > mx.x) normal.x = 1, out.x = mx.x + kSkin;
        else if (from.y < mn.y) normal.y = -1, out.y = mn.y - kSkin;
        else normal.y = 1, out.y = mx.y + kSkin;
        const vec3 n = inWorld ? normal : glm::inverse(transform().rotation()) * normal;
        const float into = glm::dot(p.velocity, n);
        if (into < 0) p.velocity -= (1.0f + collision.bounce) * into * n;
        p.position = inWorld ? out : transform().inverseTransformPoint(out);
      }
      p.inside = c ? c->handle() : Handle{};
      if (p.age >= p.lifetime) continue;
    }
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  // 2. Emission over the frame, cycle by cycle.
  const float duration = std::max(main.duration, kMinDuration);
  float left = dt;
  while (playing_ && left > 0) {
    const float from = cycleTime_;
    const bool ends = from + left >= duration;
    const float to = ends ? duration : from + left;
    if (emission.enabled) {
      for (const Burst& b : emission.bursts)
        if ((cycleFresh_ ? b.time >= from : b.time > from) && b.time <= to && b.time <= duration) Emit(b.count);
      emitted_ += static_cast<double>(emission.rateOverTime) * (to - from);
      const double whole = std::floor(emitted_ + 1e-4);
      // A huge rate emits at most a full system, and its count must fit an int.
      Emit(static_cast<int>(std::min(whole, static_cast<double>(std::max(main.maxParticles, 0)))));
      emitted_ -= whole;
    }
    cycleFresh_ = false;
    // The whole frame fits in this cycle, or the rest of it goes on into the next.
    left = ends ? left - (duration - from) : 0.0f;
    cycleTime_ = to;
    if (ends) {
      if (main.loop) {
        cycleTime_ = 0;
        cycleFresh_ = true;
      } else {
        playing_ = false;
      }
    }
  }

  // 3. Hits go to this object's scripts and to the hit object's scripts, in the order the
  // particles met them.
  if (hits.empty()) return;
  Ref<GameObject> self = gameObject().ref();
  auto tell = [this](GameObject& to, GameObject& about) {
    for (Script* s : to.findComponents<Script>()) {
      if (!s->isActiveAndEnabled()) continue;
      core().guard(*s, "OnParticleCollision", [&] { s->OnParticleCollision(about); });
    }
  };
  // A collider that an earlier hit of this step switched off (a flame put out by the first of
  // several drops) is no longer there to be hit: its later hits are dropped.
  for (const Hit& h : hits) {
    GameObject* other = h.other.get();
    if (!other || !self) continue;
    const Collider2D* c = h.collider.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    tell(*self, *other);
    if ((other = h.other.get()) && self) tell(*other, *self);
  }
}

}  // namespace eng
