#pragma once
// The way out of the truck wash: once the clean truck has driven past `exitX` (off the
// screen on the right; it drives in from the left and stops at x 0 for the wash), the wash's
// Toload opens the next scene, once.
#include "engine/world/world.h"

namespace rt {

class Washing;

class WashExit : public eng::Script {
  RT_SCRIPT(WashExit)
 public:
  eng::Ref<eng::GameObject> truck;
  eng::Ref<Washing> wash;
  float exitX = 15;

  void Update() override;
  bool left() const { return left_; }

  static void Describe(eng::ScriptTypeBuilder<WashExit>& t);

 private:
  bool left_ = false;
};

}  // namespace rt
