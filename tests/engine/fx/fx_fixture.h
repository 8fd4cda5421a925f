#pragma once
// Effects tests: a headless world at the 60 Hz clock and a script that writes down the
// particle hits and animation events it receives.
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "tests/support/test_world.h"

namespace rt::test {

class FxLog : public eng::Script {
  RT_SCRIPT(FxLog)
 public:
  std::vector<std::string> seen;
  void OnParticleCollision(eng::GameObject& other) override { seen.push_back("hit " + other.name); }
  void step() { seen.push_back("step"); }
  void stepWith(int v) { seen.push_back("step " + std::to_string(v)); }
  static void Describe(eng::ScriptTypeBuilder<FxLog>& t) {
    t.method("step", &FxLog::step).method("stepWith", &FxLog::stepWith);
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const auto& s : seen) n += s == what;
    return n;
  }
};

// A particle system on a new object at `pos`, stopped and empty, with no emission of its
// own: tests switch on what they look at.
inline eng::ParticleSystem& quietSystem(eng::World& w, const std::string& name = "Jet", eng::vec3 pos = {0, 0, 0}) {
  eng::GameObject& o = w.createObject(name);
  o.transform.setLocalPosition(pos);
  auto& ps = o.AddComponent<eng::ParticleSystem>();
  ps.Stop(true);
  ps.emission.rateOverTime = 0;
  ps.main.startLifetime = 100;
  ps.main.startSpeed = 0;
  ps.shape.angle = 0;
  return ps;
}

}  // namespace rt::test
