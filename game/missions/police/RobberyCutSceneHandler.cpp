/*
 * Runs the steps of a robbery cut scene, mostly as short independent actions that show or hide an
 * object or play a sound. The longer path is the glass case: ShakeScreen calls ShatterGlass, which
 * uses up one stage per call and, once none is left, starts the crown grab. The grab is a chain of
 * tweens in which each completion callback starts or finishes the next part. The stage count is
 * static, so hits arriving through different handlers advance the same glass.
 */
#include "game/missions/police/RobberyCutSceneHandler.h"

#include "engine/fx/particle_system.h"
#include "engine/render/ui/image.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tweens.h"
#include "game/core/SoundManager.h"
#include "game/missions/police/RobberyKit.h"

namespace rt {

namespace {
constexpr int kGrabVoice = 1;
constexpr float kSlideX = 10, kSlide = 3;  // the grabbing figure slides to local x 10 in 3 s
// Keep this below kHop: the crown must be attached to the figure (0.4 s) before the hop's end (1
// s) hides it.
constexpr float kCrownGrow = 0.4f;
constexpr float kHopPower = 2, kHop = 1;
constexpr float kCrownSnap = 0.01f;
}  // namespace

// Invoke below passes "StartStory", "ropeSliding" and "forCoinMoney" as strings, so a rename has
// to change both places.
void RobberyCutSceneHandler::Describe(eng::ScriptTypeBuilder<RobberyCutSceneHandler>& t) {
  t.field("smokeBomb", &RobberyCutSceneHandler::smokeBomb);
  t.field("glass", &RobberyCutSceneHandler::glass);
  t.field("FadeForSmoke", &RobberyCutSceneHandler::FadeForSmoke);
  t.field("fadeAfterThief", &RobberyCutSceneHandler::fadeAfterThief);
  t.field("LastFade", &RobberyCutSceneHandler::LastFade);
  t.field("shake", &RobberyCutSceneHandler::shake);
  t.field("Glass", &RobberyCutSceneHandler::Glass);
  t.field("crown", &RobberyCutSceneHandler::crown);
  t.field("particle", &RobberyCutSceneHandler::particle);
  t.field("orgCrown", &RobberyCutSceneHandler::orgCrown);
  t.field("emergencyLight", &RobberyCutSceneHandler::emergencyLight);
  t.field("dino", &RobberyCutSceneHandler::dino);
  t.field("receptionast", &RobberyCutSceneHandler::receptionast);
  t.field("ropeSlider", &RobberyCutSceneHandler::ropeSlider);
  t.method("ropeSliding", &RobberyCutSceneHandler::ropeSliding);
  t.method("StartStory", &RobberyCutSceneHandler::StartStory);
  t.method("SetDinoOff", &RobberyCutSceneHandler::SetDinoOff);
  t.method("SpreadSmoke", &RobberyCutSceneHandler::SpreadSmoke);
  t.method("BringActualTheif", &RobberyCutSceneHandler::BringActualTheif);
  t.method("forLock1", &RobberyCutSceneHandler::forLock1);
  t.method("forStopLock", &RobberyCutSceneHandler::forStopLock);
  t.method("forLockOpen", &RobberyCutSceneHandler::forLockOpen);
  t.method("forCoinMoney", &RobberyCutSceneHandler::forCoinMoney);
  t.method("fordinoJumpImpact", &RobberyCutSceneHandler::fordinoJumpImpact);
  t.method("forStopJump", &RobberyCutSceneHandler::forStopJump);
  t.method("LastFadeA", &RobberyCutSceneHandler::LastFadeA);
  t.method("ShakeScreen", &RobberyCutSceneHandler::ShakeScreen);
  t.method("ShatterGlass", &RobberyCutSceneHandler::ShatterGlass);
  t.method("LoadNextLevel", &RobberyCutSceneHandler::LoadNextLevel);
  t.method("forGaib", &RobberyCutSceneHandler::forGaib);
}

void RobberyCutSceneHandler::ResetStages() {
  // With -1 stored, the next Awake finds a different load number and claims the count afresh.
  i = kFirstStage;
  stagesLoad_ = -1;
}

// The first handler to wake in a newly loaded scene starts the glass stages again; the
// scene's other handlers, however late they wake, share that count.
void RobberyCutSceneHandler::Awake() {
  // Example: on load 3 the first handler stores 3 and sets i to 4; one that wakes after two hits
  // finds 3 already stored and leaves i at 2.
  const int load = world().sceneLoadCount();
  if (load == stagesLoad_) return;
  stagesLoad_ = load;
  i = kFirstStage;
}

void RobberyCutSceneHandler::OnEnable() {
  // The delay is started on enabling, not in Start, so switching the object off and on again
  // schedules the story again.
  if (gameObject().name == kStoryStarter) Invoke("StartStory", kStoryDelay);
}

void RobberyCutSceneHandler::Start() {
  if (ropeSlider) Invoke("ropeSliding", kRopeSlideDelay);
}

void RobberyCutSceneHandler::ropeSliding() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.ropeSlide);
}

void RobberyCutSceneHandler::StartStory() {
  // The list must hold at least two bombs; SpreadSmoke hides the same two.
  smokeBomb[0]->SetActive(true);
  smokeBomb[1]->SetActive(true);
}

void RobberyCutSceneHandler::SetDinoOff() { dino->SetActive(false); }

void RobberyCutSceneHandler::SpreadSmoke() {
  FadeForSmoke->SetActive(true);
  smokeBomb[0]->SetActive(false);
  smokeBomb[1]->SetActive(false);
}

void RobberyCutSceneHandler::BringActualTheif() { fadeAfterThief->SetActive(true); }

void RobberyCutSceneHandler::forLock1() {
  SoundManager& sm = *SoundManager::instance;
  // The loop runs on until StopLoop; forStopLock and forStopJump make that same call, so either
  // one ends it.
  sm.PlayLoop(sm.lockrotate1);
  sm.PlayEffect(sm.bankAlarm);
}

void RobberyCutSceneHandler::forStopLock() { SoundManager::instance->StopLoop(); }

void RobberyCutSceneHandler::forLockOpen() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.lockOpen);
  Invoke("forCoinMoney", kCoinDelay);
}

void RobberyCutSceneHandler::forCoinMoney() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.coinDrop);
}

void RobberyCutSceneHandler::fordinoJumpImpact() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.dinojumpImpact);
}

void RobberyCutSceneHandler::forStopJump() { SoundManager::instance->StopLoop(); }

void RobberyCutSceneHandler::LastFadeA() { LastFade->SetActive(true); }

// The thief hits the glass case: the screen shakes and the glass breaks one stage further.
void RobberyCutSceneHandler::ShakeScreen() {
  // Switched off first so that ShatterGlass turns the splinters on afresh for each stage. When no
  // stage is left they stay off, while the shake and both sounds still play.
  particle->SetActive(false);
  shake->GetComponent<eng::TweenAnimation>()->DORestart();
  ShatterGlass();
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.dinojumpImpact);
  sm.PlayEffect2(sm.glassbreak);
}

void RobberyCutSceneHandler::ShatterGlass() {
  // From i = 4, five calls show glass[4] to glass[0] and leave i at -1; the sixth comes here.
  // Returning before the decrement keeps i at -1 and never indexes the list with it.
  if (i < 0) {
    grabCrown();
    return;
  }
  particle->SetActive(true);
  particle->GetComponent<eng::ParticleSystem>()->Play();
  // Only the image component goes off; the object stays active. Stages shown earlier are not
  // hidden either, so the broken pictures add up.
  Glass->GetComponent<eng::Image>()->setEnabled(false);
  glass[i]->SetActive(true);
  --i;
}

// The glass is gone: this handler's figure slides in, hops, and the crown flies into its
// hands; the alarm goes off.
void RobberyCutSceneHandler::grabCrown() {
  gameObject().GetComponent<eng::Animator>()->SetTrigger("move");
  // The callback runs after this function has returned, so it holds its own reference to the
  // handler.
  eng::Ref<RobberyCutSceneHandler> self(this);
  eng::DOLocalMoveX(transform(), kSlideX, kSlide).OnComplete([self] { self->afterSlide(); });
}

void RobberyCutSceneHandler::afterSlide() {
  // The animator stays off for the whole hop; the hop's callback switches it on again.
  gameObject().GetComponent<eng::Animator>()->setEnabled(false);
  eng::Ref<RobberyCutSceneHandler> self(this);
  // This tween and the hop below start together. At 0.4 s the crown becomes the figure's child and
  // snaps to it within 0.01 s, so it travels with the figure for the rest of the hop.
  eng::DOScale(crown->transform, 1, kCrownGrow).OnComplete([self] {
    eng::Transform& holder = self->transform();
    self->crown->transform.setParent(&holder, true);
    eng::DOMove(self->crown->transform, holder.position(), kCrownSnap);
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffect2(sm.thiefjump);
  });
  // The target is the figure's own position, so it goes up and lands where it stood.
  eng::DOJump(transform(), transform().position(), kHopPower, 1, kHop).OnComplete([self] {
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffect3(sm.diamondpick);
    sm.forVoiceOvers(kGrabVoice);
    robbery::setAnimator(self->emergencyLight, true);
    self->gameObject().GetComponent<eng::Animator>()->setEnabled(true);
    // The flying crown gives way to the held one in the same callback, so the two swap without a
    // gap.
    self->crown->SetActive(false);
    self->orgCrown->SetActive(true);
    self->gameObject().GetComponent<eng::TweenAnimation>()->DOPlay();
  });
}

void RobberyCutSceneHandler::LoadNextLevel(const std::string& name) { world().loadScene(name); }

void RobberyCutSceneHandler::forGaib() { receptionast->SetActive(false); }

}  // namespace rt
