#include "game/missions/shadow/ShadowPuzzle.h"

#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/SoundManager.h"
#include "game/missions/shadow/dragassem.h"

namespace rt {

void ShadowPuzzle::Describe(eng::ScriptTypeBuilder<ShadowPuzzle>& t) {
  t.field("pieces", &ShadowPuzzle::pieces);
  t.field("vehicle", &ShadowPuzzle::vehicle);
  t.field("lights", &ShadowPuzzle::lights);
  t.field("confetti", &ShadowPuzzle::confetti);
  t.field("homeButton", &ShadowPuzzle::homeButton);
  t.field("startVoice", &ShadowPuzzle::startVoice);
  t.field("doneVoice", &ShadowPuzzle::doneVoice);
  t.field("hubScene", &ShadowPuzzle::hubScene);
  t.field("voiceDelay", &ShadowPuzzle::voiceDelay);
  t.field("celebrateDelay", &ShadowPuzzle::celebrateDelay);
  t.field("homeAfter", &ShadowPuzzle::homeAfter);
  t.field("placedCount", &ShadowPuzzle::placedCount);
  t.field("done", &ShadowPuzzle::done);
  t.method("forVoice", &ShadowPuzzle::forVoice);
  t.method("forCelebrate", &ShadowPuzzle::forCelebrate);
  t.method("forHome", &ShadowPuzzle::forHome);
}

void ShadowPuzzle::Start() {
  for (const eng::Ref<eng::GameObject>& p : pieces) p->GetComponent<dragassem>()->SetPosition();
  if (homeButton) homeButton->SetActive(false);
  if (lights) lights->SetActive(false);
  Invoke("forVoice", voiceDelay);
}

void ShadowPuzzle::forVoice() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(startVoice);
}

// The pieces say nothing when they are placed; counting them here keeps the count at most
// the number of pieces, however often a piece is touched.
void ShadowPuzzle::Update() {
  if (done) return;
  int n = 0;
  for (const eng::Ref<eng::GameObject>& p : pieces) n += p->GetComponent<dragassem>()->placed;
  if (n == placedCount) return;
  placedCount = n;
  if (n < pieces.count()) {
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffectRandom();
    return;
  }
  done = true;
  Invoke("forCelebrate", celebrateDelay);
}

void ShadowPuzzle::forCelebrate() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.winLevel);
  sm.PlayEffect(sm.confetWin);
  sm.PlayEffect2(doneVoice);
  for (const eng::Ref<eng::ParticleSystem>& c : confetti) c->Play();
  // The pieces are the tray's, not the vehicle's: the same hops, started together, keep them
  // on it.
  auto hop = [](eng::Transform& t) {
    eng::DOLocalJump(t, t.localPosition, kHopHeight, kHops, kHopSeconds).SetEase(eng::Ease::Linear);
  };
  if (vehicle) hop(vehicle->transform);
  for (const eng::Ref<eng::GameObject>& p : pieces) hop(p->transform);
  if (lights) lights->SetActive(true);
  if (homeButton) homeButton->SetActive(true);
  Invoke("forHome", homeAfter);
}

void ShadowPuzzle::forHome() {
  if (leaving_) return;
  leaving_ = true;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  world().tweens().killAll();
  world().loadScene(hubScene);
}

}  // namespace rt
