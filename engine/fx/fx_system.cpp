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
void FxSystem::add(ParticleSystem& p) {
  if (p.fxJoined_) return;
  p.fxJoined_ = true;
  p.fxOrder_ = joins_++;
  systems_.emplace_back(p);
  if (p.isAlive()) wake(p);
}

void FxSystem::wake(ParticleSystem& p) {
  if (!p.fxJoined_ || p.fxAwake_) return;
  p.fxAwake_ = true;
  // The list is short (what plays now); destroyed entries wait for the sweep where they stand.
  size_t index = 0;
  while (index < awake_.size()) {
    const ParticleSystem* s = awake_[index].get();
    if (s && s->fxOrder_ > p.fxOrder_) break;
    ++index;
  }
  awake_.emplace(awake_.begin() + static_cast<std::ptrdiff_t>(index), p);
  if (walking_ && index <= cursor_) ++cursor_;  // before the one being stepped: from the next frame
}

void FxSystem::update(float dt) {
  if (dt <= 0) return;
  auto compact = [](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
  };
  compact(animators_);
  compact(systems_);
  compact(awake_);
  // By index: an event may make new animators or systems (they run from next frame).
  const size_t na = animators_.size();
  for (size_t i = 0; i < na; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) a->advance(dt);
  }
  // Only particles alive before this step can hit something in it (new ones start after
  // the move), so the colliders are gathered only for the layers such particles collide with.
  uint32_t mask = 0;
  for (const Ref<ParticleSystem>& r : awake_) {
    const ParticleSystem* p = r.get();
    if (p && p->collision.enabled && p->particleCount() > 0 && p->gameObject().activeInHierarchy())
      mask |= p->collision.collidesWith;
  }
  const bool collide = mask != 0;
  if (collide) hits_.collect(world_, mask);
  // Systems that join during the walk (made by a hit's script) start next frame.
  const uint64_t joinedBefore = joins_;
  walking_ = true;
  for (cursor_ = 0; cursor_ < awake_.size(); ++cursor_) {
    ParticleSystem* p = awake_[cursor_].get();
    if (!p) continue;
    if (p->fxOrder_ >= joinedBefore) break;  // the list is in joining order
    if (p->gameObject().activeInHierarchy()) p->simulate(dt, collide ? &hits_ : nullptr);
  }
  walking_ = false;
  // What has nothing left to do leaves the list until it plays or emits again.
  std::erase_if(awake_, [](const Ref<ParticleSystem>& r) {
    ParticleSystem* p = r.get();
    if (p && p->isAlive()) return false;
    if (p) p->fxAwake_ = false;
    return true;
  });
}

}  // namespace eng
