#pragma once
// A headless world running the real game (its build list and scripts), started as a fresh
// launch, with readers for what a test checks: the trace's sound operations, preference
// writes, scene loads, URLs, vibrations and ad calls.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/world/world.h"

namespace rt::test {

// One frame of the headless clock, the tolerance of a step's time.
inline constexpr double kFrame = 1.0 / 60;

struct SoundOp {
  std::string source, op, clip;  // clip empty for stops and empty slots
  friend bool operator==(const SoundOp&, const SoundOp&) = default;
};

// The click every menu button plays.
inline const SoundOp kButtonClick{"effectSource3", "PlayEffect3", "buttonClicked"};

class GameWorld {
 public:
  // dataDir empty keeps the preference store in memory.
  explicit GameWorld(uint64_t seed = 1, std::string dataDir = {});
  eng::World& world() { return *world_; }
  eng::World* operator->() { return world_.get(); }

  void frames(int n) { world_->runFrames(n); }
  void seconds(double s) { world_->runSeconds(s); }

  // Trace events of one kind ("sound", "scene", "pref", "url", ...), parsed, in order.
  std::vector<nlohmann::json> events(const std::string& ev) const;
  size_t eventCount(const std::string& ev) const;
  std::vector<SoundOp> sounds() const;
  std::vector<int> sceneLoads() const;  // indices, in order
  std::vector<std::string> urls() const;     // pages opened, in order
  int vibrations() const;
  std::vector<std::string> adOps() const;    // "ev":"ad" operations, in order

  // Taps the object with this name or path at its place on the screen, through the pointer.
  void tap(const std::string& nameOrPath);
  void clearTrace() { world_->trace().clearCaptured(); }

 private:
  std::unique_ptr<eng::World> world_;
};

std::ostream& operator<<(std::ostream& os, const SoundOp& s);

}  // namespace rt::test
