/*
 * Plays a cut scene as one coroutine followed by a chain of delayed calls, each step arming the
 * next. Start() launches sail() and, separately, a voice line at 2 s. The impact comes when the 8
 * s sail tween ends, aferFall() 0.2 s later and forPony() 0.47 s after that, which arms both the
 * closing picture and the scene change. A new step therefore has to be hooked into the step before
 * it.
 */
#include "game/missions/boat/boatMove.h"

#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/boat/cameraShake.h"

namespace rt {

void boatMove::Describe(eng::ScriptTypeBuilder<boatMove>& t) {
  t.field("boat", &boatMove::boat);
  t.field("pony", &boatMove::pony);
  t.field("pony2", &boatMove::pony2);
  t.field("hit", &boatMove::hit);
  t.field("particles", &boatMove::particles);
  t.field("back", &boatMove::back);
  t.field("emoji", &boatMove::emoji);
  t.method("boatmove", &boatMove::boatmove);
  t.method("forDelay", &boatMove::forDelay);
  t.method("aferFall", &boatMove::aferFall);
  t.method("forPony", &boatMove::forPony);
  t.method("backImage", &boatMove::backImage);
  t.method("forLoadScene", &boatMove::forLoadScene);
}

void boatMove::Start() {
  boatmove();
  SoundManager& sm = *SoundManager::instance;
  sm.PlayLoop(sm.riverwater);
  Invoke("forDelay", 2);
}

void boatMove::boatmove() { StartCoroutine(sail()); }

// The sail to the rock and the impact.
eng::Routine boatMove::sail() {
  co_await eng::DOLocalMoveX(boat->transform, kImpactX, kSailSeconds);
  hit->Play();
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.boatHit);
  sm.forVoiceOvers(19);
  for (const eng::Ref<eng::GameObject>& p : particles) p->SetActive(true);
  if (eng::Camera* cam = world().mainCamera())
    if (eng::Ref<cameraShake> shake = cam->gameObject().GetComponent<cameraShake>()) shake->Shake(kShakeSeconds, kShakeAmount);
  Invoke("aferFall", 0.2f);
}

void boatMove::forDelay() { SoundManager::instance->forVoiceOvers(18); }

void boatMove::aferFall() {
  eng::DOLocalJump(pony->transform, kPonyLanding, 4, 1, 0.5f);
  for (const eng::Ref<eng::ParticleSystem>& e : emoji) e->Play();
  // Slightly shorter than the 0.5 s jump, so pony2 replaces the pony just before the landing and
  // the jump's last moments are not seen.
  Invoke("forPony", 0.47f);
}

void boatMove::forPony() {
  pony->SetActive(false);
  pony2->SetActive(true);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.catMew);
  // The picture covers the last second before the scene changes, since both delays count from
  // here.
  Invoke("backImage", 3);
  Invoke("forLoadScene", 4);
}

void boatMove::backImage() { back->SetActive(true); }

void boatMove::forLoadScene() {
  world().tweens().killAll();
  world().loadScene(scene::PonyRescue.index);
}

}  // namespace rt
