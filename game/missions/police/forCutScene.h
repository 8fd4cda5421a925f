#pragma once
// Opens the robbery scene with the set of the chosen mission: the bank (game state
// `forBank`, with the robbery's voice-over 6 s in) or the jewellery shop with its glass case
// (`forJew`). With neither flag nothing is shown.
#include "engine/world/world.h"

namespace rt {

class forCutScene : public eng::Script {
  RT_SCRIPT(forCutScene)
 public:
  eng::Ref<eng::GameObject> bank;   // the bank set
  eng::Ref<eng::GameObject> jew;    // the jewellery set
  eng::Ref<eng::GameObject> glass;  // the jewellery glass case
  int x = 0;                        // voice-over number of the bank robbery

  static constexpr float kVoiceDelay = 6;

  void Start() override;
  void bankRobbery();

  static void Describe(eng::ScriptTypeBuilder<forCutScene>& t);
};

}  // namespace rt
