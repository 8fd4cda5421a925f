/*
 * Snapshots collider bounds once, then answers point queries against them, rejecting by layer and
 * box before the exact OverlapPoint test.
 */
#include "engine/fx/particle_collision.h"

#include "engine/core/world_core.h"
#include "engine/physics/box_collider_2d.h"

namespace eng {

void ParticleHitQuery::collect(const WorldCore& world, uint32_t mask) {
  colliders_.clear();
  for (const auto& o : world.objects()) {
    // The mask keeps the shift below 32, so layer 33 shares bit 1.
    const uint32_t layerBit = 1u << (static_cast<unsigned>(o->layer) & 31u);
    if (!(layerBit & mask) || !o->activeInHierarchy()) continue;
    for (Collider2D* c : o->findComponents<Collider2D>()) {
      if (!c->enabled()) continue;
      const Bounds b = c->bounds();
      if (b.isEmpty()) continue;
      colliders_.push_back({c, layerBit, vec2(b.min()), vec2(b.max())});
    }
  }
}

Collider2D* ParticleHitQuery::hit(vec2 p, uint32_t mask) const {
  // Goes backwards so that where colliders overlap, the one collected last wins. The boxes date
  // from collect and do not follow later movement.
  for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
    if (!(it->layerBit & mask)) continue;
    if (p.x < it->min.x || p.x > it->max.x || p.y < it->min.y || p.y > it->max.y) continue;
    // The collider may have been switched off by an earlier hit's script this frame.
    if (it->collider->OverlapPoint(p)) return it->collider;
  }
  return nullptr;
}

}  // namespace eng
