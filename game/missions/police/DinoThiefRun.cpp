#include "game/missions/police/DinoThiefRun.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/fx/animator.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tweens.h"
#include "game/core/SoundManager.h"
#include "game/missions/police/ThiefTap.h"

namespace rt {

void DinoThiefRun::Describe(eng::ScriptTypeBuilder<DinoThiefRun>& t) {
  t.field("Collided", &DinoThiefRun::Collided);
  t.field("moveTO", &DinoThiefRun::moveTO);
  t.field("speed", &DinoThiefRun::speed);
  t.field("duration", &DinoThiefRun::duration);
  t.field("pos", &DinoThiefRun::pos);
  t.field("diffPos", &DinoThiefRun::diffPos);
  t.field("dinoMove", &DinoThiefRun::dinoMove);
  t.field("forJump", &DinoThiefRun::forJump);
  t.field("count", &DinoThiefRun::count);
  t.field("dinoCatch", &DinoThiefRun::dinoCatch);
  t.field("dino", &DinoThiefRun::dino);
  t.field("dinoParent", &DinoThiefRun::dinoParent);
  t.field("carBody", &DinoThiefRun::carBody);
  t.field("carParticles", &DinoThiefRun::carParticles);
  t.field("starParticles", &DinoThiefRun::starParticles);
  t.field("carPos", &DinoThiefRun::carPos);
  t.field("forCarDown", &DinoThiefRun::forCarDown);
  t.field("control", &DinoThiefRun::control);
  t.method("ChangePos", &DinoThiefRun::ChangePos);
  t.method("forDinoStatic", &DinoThiefRun::forDinoStatic);
  t.method("forDinoReset", &DinoThiefRun::forDinoReset);
  t.method("forDinoJump", &DinoThiefRun::forDinoJump);
  t.method("forbitDelay", &DinoThiefRun::forbitDelay);
  t.method("forDinooff", &DinoThiefRun::forDinooff);
  t.method("forStopParticles", &DinoThiefRun::forStopParticles);
}

void DinoThiefRun::Start() {
  ChangePos();
  eng::DOScale(dinoCatch->transform, 1, 3);
}

// ---------------------------------------------------------------- running

// Each run starts when the one before it ends. A run of no distance (a thief with a single
// stop, standing on it) takes no time: the tween engine starts a tween made by a
// completion on the next frame, so such a chain makes one run a frame and never loops
// within one. There is one run at a time: a run started while another is under way (the
// landing of a jump, the end of a pause) takes over from it, so two runs never pull the
// thief two ways.
void DinoThiefRun::ChangePos() {
  running.Kill();
  const eng::Transform& to = pos[world().random().range(0, pos.count())]->transform;
  eng::Transform& runner = dino->transform;
  const float d = glm::distance(runner.localPosition, to.localPosition);
  const bool left = to.localPosition.x < runner.localPosition.x;
  eng::DORotate(runner, left ? eng::vec3(0, 180, 0) : eng::vec3(0, 0, 0), 0.1f);
  eng::Ref<DinoThiefRun> self(this);
  running = eng::DOMoveX(runner, to.position().x, d / dinoMove).OnComplete([self] { self->runDone(); });
}

// After every second run the thief pauses, one time in two.
void DinoThiefRun::runDone() {
  ++count;
  if (count != 2) {
    ChangePos();
    return;
  }
  count = 0;
  if (world().random().range(0, 2) == 1)
    forDinoStatic();
  else
    ChangePos();
}

void DinoThiefRun::forDinoStatic() {
  eng::Ref<eng::Animator> anim = dino->GetComponent<eng::Animator>();
  if (Collided || !anim->enabled()) return;  // caught, or jumping: its landing runs on
  anim->Play("thiefIdle");
  Invoke("forDinoReset", 2);
}

void DinoThiefRun::forDinoReset() {
  eng::Ref<eng::Animator> anim = dino->GetComponent<eng::Animator>();
  if (anim->enabled()) anim->Play("tWalk");
  ChangePos();
}

// The thief jumps straight up where it is: the run under way stops there, and the landing
// starts the next one from the landing place.
void DinoThiefRun::forDinoJump() {
  if (Collided) return;
  running.Kill();
  dino->GetComponent<eng::Animator>()->setEnabled(false);
  eng::Transform& runner = dino->transform;
  const eng::vec3 up{runner.localPosition.x, runner.localPosition.y + 2, 0};
  eng::Ref<DinoThiefRun> self(this);
  eng::DOLocalJump(runner, up, 1, 1, 1).OnComplete([self] {
    self->dino->GetComponent<eng::Animator>()->setEnabled(true);
    self->ChangePos();
  });
}

// ---------------------------------------------------------------- the catch

void DinoThiefRun::Update() {
  if (!pressedOnThief(world(), *dino) || Collided) return;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.tapDino);
  sm.PlayRandomVO();
  caught();
  control->forDinoCount();
}

void DinoThiefRun::caught() {
  Collided = true;
  dinoCatch->transform.setParent(&carBody->transform, true);
  dinoCatch->SetActive(true);
  starParticles->SetActive(true);
  dino->SetActive(false);
  dino->GetComponent<eng::Animator>()->setEnabled(false);
  dino->GetComponent<eng::Collider2D>()->setEnabled(false);
  Invoke("forbitDelay", 0.25f);
}

// The figure rises a unit, then shrinks and jumps into the car. The car drives on meanwhile,
// so the jump is made in the car body's own space, onto the body's origin (where the body
// is at the start of the jump, and where it is at every moment after): the figure lands
// in the car wherever the car has got to. The hop is two world units high whatever the
// body's scale.
void DinoThiefRun::forbitDelay() {
  eng::Transform& figure = dinoCatch->transform;
  eng::Ref<DinoThiefRun> self(this);
  eng::DOMoveY(figure, figure.position().y + 1, 0.4f).SetEase(eng::Ease::Linear).OnComplete([self] {
    eng::Transform& f = self->dinoCatch->transform;
    eng::DOScale(f, 0.5f, 1);
    const float bodyScale = std::abs(self->carBody->transform.lossyScale().y);
    const float hop = bodyScale > 1e-4f ? kFigureHop / bodyScale : kFigureHop;
    eng::DOLocalJump(f, eng::vec3(0.0f), hop, 1, 0.5f).SetDelay(0.2f).OnComplete([self] { self->figureLanded(); });
  });
  Invoke("forDinooff", 1);
}

void DinoThiefRun::figureLanded() {
  forCarDown->GetComponent<eng::Animator>()->Play("policeCar");
  carParticles->SetActive(true);
  Invoke("forStopParticles", 0.5f);
}

void DinoThiefRun::forDinooff() { dinoCatch->SetActive(false); }

void DinoThiefRun::forStopParticles() { carParticles->SetActive(false); }

}  // namespace rt
