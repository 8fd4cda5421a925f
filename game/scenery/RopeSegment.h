#pragma once
// One simulated point of a hanging rope: where it is now and where it was one physics step
// earlier (the difference is its velocity).
#include "engine/core/math.h"

namespace rt {

struct RopeSegment {
  eng::vec2 posNow{0.0f};
  eng::vec2 posOld{0.0f};

  RopeSegment() = default;
  // A point at rest at `pos`.
  explicit RopeSegment(eng::vec2 pos) : posNow(pos), posOld(pos) {}

  friend bool operator==(const RopeSegment&, const RopeSegment&) = default;
};

}  // namespace rt
