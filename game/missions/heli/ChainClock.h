#pragma once
// Keeps a chain of tweens on its planned times. Each link of a cut scene starts when the
// tween before it completes, which is up to a frame after its planned end, and a chain of
// twenty links would drift by that much each time. A link's tween is given its planned
// length less the lateness it starts with, so every link, and the chain, ends when planned
// however the frames fall.
#include <algorithm>

#include "engine/core/time.h"

namespace rt {

class ChainClock {
 public:
  explicit ChainClock(const eng::Time& time) : time_(&time), mark_(time.time()) {}

  // The next `seconds` of the chain (a tween's length or delay), starting now: shortened by
  // how late now is against the plan.
  float span(float seconds) {
    const double late = std::max(0.0, time_->time() - mark_);
    mark_ += seconds;
    return static_cast<float>(std::max(0.0, seconds - late));
  }

 private:
  const eng::Time* time_;
  double mark_;  // the planned moment of the chain's next link
};

}  // namespace rt
