/*
 * Builds the world a test drives: seeded, with trace capture on and its log quiet.
 */
#include "tests/support/test_world.h"

namespace rt::test {

TestWorld::TestWorld(uint64_t seed) {
  eng::WorldConfig cfg;
  cfg.seed = seed;
  world_ = std::make_unique<eng::World>(std::move(cfg));
  world_->trace().capture(true);
  world_->log().setQuiet(true);
}

}  // namespace rt::test
