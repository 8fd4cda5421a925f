#pragma once
// A tutorial hand for a list of targets: like Indications, it glides to the entry `index` of
// `targets` after 6 s without a touch, for 5 s, and waits again. Other scripts shorten the
// list as its targets are used up; with the list empty the hand stays hidden and the cycle
// ends. One per scene, reachable through `instance`.
//
// The resting point is taken on start from the hand's world position and given back as a
// world position.
#include "engine/world/world.h"

namespace rt {

class IndicationsGrid : public eng::Script {
  RT_SCRIPT(IndicationsGrid)
 public:
  int index = 0;                                   // the entry pointed at; 0 whenever enabled
  eng::Ref<eng::GameObject> Indication;            // the hand (a UI element)
  bool still = false;                              // the hand never shows
  eng::List<eng::Ref<eng::GameObject>> targets;    // in pointing order
  eng::vec2 pos{0.0f};                             // the hand's resting point, taken on start

  // The grid of the current scene, set on start.
  static inline eng::Ref<IndicationsGrid> instance;


  void OnEnable() override { index = 0; }
  void Start() override;
  // Switched off while its hand shows: the hand goes back to rest and hides, so it never
  // glides on with nothing left to end it.
  void OnDisable() override;
  // Starts the wait over, the hand put back at its resting point (not hidden), when a
  // target is left.
  void indi();

  static void Describe(eng::ScriptTypeBuilder<IndicationsGrid>& t);

 private:
  eng::Routine cycle();
};

}  // namespace rt
