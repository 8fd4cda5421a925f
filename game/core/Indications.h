#pragma once
// A tutorial hand for one target. After 6 s without a touch the hand glides from where it
// rests to the target, again and again for 5 s, then goes back and hides, and the wait
// begins anew. `indi` starts the wait over (a drag item calls it when its drag ends).
//
// The resting point is taken once, on start, from the hand's world position, and given back
// as its local position: the two agree when the hand's parent frame is the world's, as the
// scenes lay it out.
#include "engine/world/world.h"

namespace rt {

class Indications : public eng::Script {
  RT_SCRIPT(Indications)
 public:
  eng::Ref<eng::GameObject> Indication;  // the hand (a UI element)
  bool still = false;                    // the hand never shows
  eng::Ref<eng::GameObject> targets;     // what it points at (a UI element)
  eng::vec2 pos{0.0f};                   // the hand's resting point, taken on start


  void Start() override;
  // Switched off while its hand shows: the hand goes back to rest and hides, so it never
  // glides on with nothing left to end it.
  void OnDisable() override;
  // Starts the wait over, the hand put back at its resting point (not hidden).
  void indi();

  static void Describe(eng::ScriptTypeBuilder<Indications>& t);

 private:
  eng::Routine cycle();
};

}  // namespace rt
