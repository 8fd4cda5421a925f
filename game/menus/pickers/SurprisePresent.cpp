/*
 * Answers a tap with a voice line and a jump, each held back by its own guard, so a tap during a
 * jump can still speak.
 */
#include "game/menus/pickers/SurprisePresent.h"

#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace rt {

void SurprisePresent::Describe(eng::ScriptTypeBuilder<SurprisePresent>& t) {
  t.field("voice", &SurprisePresent::voice);
  t.field("voiceEvery", &SurprisePresent::voiceEvery);
  t.field("jump", &SurprisePresent::jump);
  t.method("Tap", &SurprisePresent::Tap);
}

void SurprisePresent::Tap() {
  if (GameManager::Instance().ForPause) return;
  const double now = time().time();
  // With voiceEvery 4, a line said at 10 s is skipped at 13 s and allowed at 14 s.
  if (now - saidAt_ >= voiceEvery) {
    saidAt_ = now;
    SoundManager::instance->PlayEffect2(voice);
  }
  if (jumping_) return;
  jumping_ = true;
  eng::Ref<eng::GameObject> self = gameObject().ref();
  // Read only when no jump is running, so it is the resting size: 1 grows to 1.12 and returns to
  // 1.
  const float rest = transform().localScale.x;
  eng::DOScale(transform(), rest * (1 + jump), 0.15f).SetEase(eng::Ease::OutQuad).OnComplete([this, self, rest] {
    if (!self) return;
    eng::DOScale(self->transform, rest, 0.2f).SetEase(eng::Ease::InQuad).OnComplete([this, self] {
      if (self) jumping_ = false;
    });
  });
}

}  // namespace rt
