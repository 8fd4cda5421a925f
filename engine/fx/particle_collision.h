#pragma once
// The one place particles ask the world what they hit. Today it reads the live 2D
// colliders of the scene (their bounds and OverlapPoint); it can later become a query of
// the physics world without changing the particle system.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class WorldCore;
class Collider2D;

class ParticleHitQuery {
 public:
  // Collects the live colliders of the world on the layers of `mask` (once a frame, shared by
  // every system: `mask` covers what any of them collides with). Objects on other layers are
  // passed over without looking at their components.
  void collect(const WorldCore& world, uint32_t mask);
  // The last-made live collider on a layer of `mask` that contains the point, or nullptr.
  Collider2D* hit(vec2 worldPoint, uint32_t mask) const;
  bool empty() const { return colliders_.empty(); }

 private:
  struct Entry {
    Collider2D* collider;
    uint32_t layerBit;
    vec2 min, max;  // world bounds
  };
  std::vector<Entry> colliders_;
};

}  // namespace eng
