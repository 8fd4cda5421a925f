/*
 * Plays the robbery as delayed calls and tween callbacks that hand over to one another. Start
 * queues five steps by name, all timed from the same moment; they switch objects and animators and
 * start the two jumps. The crown's landing opens the second half, in which grab starts the walk
 * and queues the fade, and the end of the fade swaps the cut scene for the chase.
 */
#include "game/missions/police/jewelaryRobbery.h"

#include "engine/tween/tweens.h"
#include "game/missions/police/RobberyKit.h"

namespace rt {

void jewelaryRobbery::Describe(eng::ScriptTypeBuilder<jewelaryRobbery>& t) {
  t.field("dino", &jewelaryRobbery::dino);
  t.field("stand", &jewelaryRobbery::stand);
  t.field("collapseParticles", &jewelaryRobbery::collapseParticles);
  t.field("crack1", &jewelaryRobbery::crack1);
  t.field("crack2", &jewelaryRobbery::crack2);
  t.field("crack3", &jewelaryRobbery::crack3);
  t.field("legs", &jewelaryRobbery::legs);
  t.field("crown", &jewelaryRobbery::crown);
  t.field("face", &jewelaryRobbery::face);
  t.field("neck", &jewelaryRobbery::neck);
  t.field("pieceComplete", &jewelaryRobbery::pieceComplete);
  t.field("piecePart1", &jewelaryRobbery::piecePart1);
  t.field("piecePart2", &jewelaryRobbery::piecePart2);
  t.field("hitParticles", &jewelaryRobbery::hitParticles);
  t.field("hypnotise", &jewelaryRobbery::hypnotise);
  t.field("bg", &jewelaryRobbery::bg);
  t.field("cutScene", &jewelaryRobbery::cutScene);
  t.field("Clouds", &jewelaryRobbery::Clouds);
  t.field("throtle", &jewelaryRobbery::throtle);
  t.field("brake", &jewelaryRobbery::brake);
  t.field("tracks", &jewelaryRobbery::tracks);
  t.method("dinocollapse", &jewelaryRobbery::dinocollapse);
  t.method("forCollapseParticles", &jewelaryRobbery::forCollapseParticles);
  t.method("toStopLegsAnimation", &jewelaryRobbery::toStopLegsAnimation);
  t.method("forDinowalk", &jewelaryRobbery::forDinowalk);
  t.method("forCrack2", &jewelaryRobbery::forCrack2);
  t.method("forcrack3", &jewelaryRobbery::forcrack3);
  t.method("forCrown", &jewelaryRobbery::forCrown);
  t.method("forEnd", &jewelaryRobbery::forEnd);
  t.method("forpieceBroken", &jewelaryRobbery::forpieceBroken);
}

void jewelaryRobbery::Start() { dinocollapse(); }

// The five delays count from this call and not from each other, so changing one moves that step
// alone. Their order still matters: forpieceBroken turns off the sparks that forCollapseParticles
// turned on, and forCrown stops the stand it set shaking.
void jewelaryRobbery::dinocollapse() {
  dino->GetComponent<eng::Animator>()->Play("dinoCollapse");
  Invoke("forCollapseParticles", kCollapse);
  Invoke("forCrack2", kCrack2);
  Invoke("forcrack3", kCrack3);
  Invoke("forpieceBroken", kPieceBroken);
  Invoke("forCrown", kCrown);
}

// The thief lands on the stand: its face freezes, its neck sways, dust and sparks fly, the
// stand shakes and cracks, the legs stop.
void jewelaryRobbery::forCollapseParticles() {
  robbery::setAnimator(face, false);
  robbery::setAnimator(neck, true);
  collapseParticles->SetActive(true);
  hitParticles->SetActive(true);
  robbery::setAnimator(stand, true);
  crack1->SetActive(true);
  toStopLegsAnimation();
}

void jewelaryRobbery::toStopLegsAnimation() { robbery::setAnimator(legs, false); }

// The crack stages add up: crack1 and crack2 stay shown when crack3 appears.
void jewelaryRobbery::forCrack2() { crack2->SetActive(true); }
void jewelaryRobbery::forcrack3() { crack3->SetActive(true); }

// The jewel piece jumps off and breaks in two where it lands.
void jewelaryRobbery::forpieceBroken() {
  hypnotise->SetActive(true);
  hitParticles->SetActive(false);
  eng::Ref<jewelaryRobbery> self(this);
  // The jump lasts 1 s, so the halves replace the whole piece at 5 + 1 = 6 s. They are not moved
  // here, so kPieceLands has to agree with where the scene has them.
  eng::DOJump(pieceComplete->transform, kPieceLands, 1, 1, 1).OnComplete([self] {
    self->pieceComplete->SetActive(false);
    self->piecePart1->SetActive(true);
    self->piecePart2->SetActive(true);
  });
}

// The crown jumps into the thief's hands.
void jewelaryRobbery::forCrown() {
  hypnotise->SetActive(false);
  robbery::setAnimator(stand, false);
  eng::Ref<jewelaryRobbery> self(this);
  // The landing, at 7 + 1 = 8 s, is what calls grab, so a longer jump delays everything after it.
  eng::DOLocalJump(crown->transform, kCrownLands, 1, 1, 1).OnComplete([self] { self->grab(); });
}

// The thief holds the crown (it moves with the thief from now on) and walks off.
void jewelaryRobbery::grab() {
  Invoke("forEnd", kEndAfterGrab);
  // Keeping the world position stops the crown from leaping as its parent changes. This has to
  // wait for the landing, because kCrownLands is local to the old parent.
  crown->transform.setParent(&dino->transform, true);
  robbery::setAnimator(legs, true);
  robbery::setAnimator(face, true);
  forDinowalk();
}

void jewelaryRobbery::forDinowalk() {
  robbery::setAnimator(legs, true);
  collapseParticles->SetActive(false);
  dino->GetComponent<eng::Animator>()->Play("jewelaryDinowalk");
}

void jewelaryRobbery::forEnd() {
  eng::Ref<jewelaryRobbery> self(this);
  robbery::fadeToBlack(bg).OnComplete([self] { self->showChase(); });
}

// Black: the chase scenery, its controls and one of its road tracks, each track as likely.
void jewelaryRobbery::showChase() {
  for (const eng::Ref<eng::GameObject>& cloud : Clouds) cloud->SetActive(true);
  throtle->SetActive(true);
  brake->SetActive(true);
  cutScene->SetActive(false);
  // With no tracks there is no index to draw. The scenery and buttons are already on by then, so
  // the chase merely has no road.
  if (tracks.empty()) return;
  tracks[world().random().range(0, tracks.count())]->SetActive(true);
}

}  // namespace rt
