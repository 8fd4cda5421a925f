/*
 * Start reads the two mission flags once and shows the matching set; the bank is tested first, so
 * it wins if both are set.
 */
#include "game/missions/police/forCutScene.h"

#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace rt {

void forCutScene::Describe(eng::ScriptTypeBuilder<forCutScene>& t) {
  t.field("bank", &forCutScene::bank);
  t.field("jew", &forCutScene::jew);
  t.field("glass", &forCutScene::glass);
  t.field("x", &forCutScene::x);
  t.method("bankRobbery", &forCutScene::bankRobbery);
}

void forCutScene::Start() {
  const GameManager& gm = GameManager::Instance();
  if (gm.forBank) {
    bank->SetActive(true);
    Invoke("bankRobbery", kVoiceDelay);
  } else if (gm.forJew) {
    jew->SetActive(true);
    glass->SetActive(true);
  }
}

// The number comes from the scene's data, so the line can be changed there.
void forCutScene::bankRobbery() { SoundManager::instance->forVoiceOvers(x); }

}  // namespace rt
