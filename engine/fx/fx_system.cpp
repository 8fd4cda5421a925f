#include "engine/fx/fx_system.h"

#include <algorithm>

#include "engine/core/world_core.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"

namespace eng {

template <class T>
void FxSystem::addOnce(std::vector<Ref<T>>& list, T& c) {
  for (const Ref<T>& r : list)
    if (r.handle() == c.handle()) return;
  list.emplace_back(c);
}

void FxSystem::add(Animator& a) { addOnce(animators_, a); }
void FxSystem::add(ParticleSystem& p) { addOnce(systems_, p); }

void FxSystem::update(float dt) {
  if (dt <= 0) return;
  auto compact = [](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
  };
  compact(animators_);
  compact(systems_);
  // By index: an event may make new animators or systems (they run from next frame).
  const size_t na = animators_.size();
  for (size_t i = 0; i < na; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) a->advance(dt);
  }
  // Only particles alive before this step can hit something in it (new ones start after
  // the move), so the colliders are gathered only for the layers such particles collide with.
  uint32_t mask = 0;
  for (const Ref<ParticleSystem>& r : systems_) {
    const ParticleSystem* p = r.get();
    if (p && p->collision.enabled && p->particleCount() > 0 && p->gameObject().activeInHierarchy())
      mask |= p->collision.collidesWith;
  }
  const bool collide = mask != 0;
  if (collide) hits_.collect(world_, mask);
  const size_t ns = systems_.size();
  for (size_t i = 0; i < ns; ++i) {
    ParticleSystem* p = systems_[i].get();
    if (p && p->gameObject().activeInHierarchy()) p->simulate(dt, collide ? &hits_ : nullptr);
  }
}

}  // namespace eng
