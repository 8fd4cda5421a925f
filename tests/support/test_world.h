#pragma once
// A headless world for tests: builds a small fixture scene in code, steps frames or game
// seconds, and reads back what happened.
#include <functional>
#include <string>

#include "engine/world/world.h"

namespace rt::test {

class TestWorld {
 public:
  explicit TestWorld(uint64_t seed = 1);
  eng::World& world() { return *world_; }
  eng::World* operator->() { return world_.get(); }

  // Builds objects with activation deferred until f returns (fields can be set first).
  void build(const std::function<void(eng::World&)>& f) { world_->build([&] { f(*world_); }); }
  void frames(int n) { world_->runFrames(n); }
  void seconds(double s) { world_->runSeconds(s); }

 private:
  std::unique_ptr<eng::World> world_;
};

}  // namespace rt::test
