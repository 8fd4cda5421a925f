#pragma once
// One coin of the vault's shower: it lies still for 2 s, then flies towards `target` at
// `speed` and is gone 0.3 s later, whether or not it got there.
#include "engine/world/world.h"

namespace rt {

class MoveCoins : public eng::Script {
  RT_SCRIPT(MoveCoins)
 public:
  float speed = 2;                   // world units per second
  eng::Ref<eng::GameObject> target;  // the destination, set by the generator
 private:
  bool startMove = false;            // the coin may fly
 public:
  static constexpr float kStill = 2;    // seconds before it flies
  static constexpr float kFlight = 0.3f;  // seconds of flight before it is destroyed

  void Start() override;
  void Update() override;
  bool flying() const { return startMove; }

  static void Describe(eng::ScriptTypeBuilder<MoveCoins>& t);

 private:
  eng::Routine stillThenFly();
};

}  // namespace rt
