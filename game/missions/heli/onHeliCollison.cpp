/*
 * Turns a touch of the target's trigger into either a task or the landing, by way of a short
 * covered pause. OnTriggerEnter2D hides the flight and schedules the next step by name, and the
 * steps then schedule one another until afterTaskCompletion brings the flight back. Pressing a
 * task's button sets `controlhandle`, so the first contact finds it false and starts a task, while
 * the next finds it true and goes on to forsaveLoad. `answering` closes the trigger between those
 * two contacts, and `taskStarted` lets one press through. Start must have run before a contact,
 * because the steps reach the shared scene objects through `refer`.
 */
#include "game/missions/heli/onHeliCollison.h"

#include "engine/fx/animator.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/missions/heli/ChainClock.h"
#include "game/missions/heli/HeliController.h"
#include "game/scenery/SmoothFollow2D.h"

namespace rt {

namespace {

constexpr int kVoiceTapToSpray = 31, kVoiceHelp = 27, kVoiceSaved = 30;
constexpr float kCoverTime = 1.2f;

// The object must carry an Animator, as the result is dereferenced unchecked.
eng::Animator& animatorOf(const eng::GameObject& o) { return *o.GetComponent<eng::Animator>(); }

}  // namespace

// The steps that Invoke starts by name are registered here under the same strings, so renaming one
// means changing both places.
void onHeliCollison::Describe(eng::ScriptTypeBuilder<onHeliCollison>& t) {
  t.field("backImage", &onHeliCollison::backImage);
  t.field("house", &onHeliCollison::house);
  t.field("control", &onHeliCollison::control);
  t.field("heli", &onHeliCollison::heli);
  t.field("bg", &onHeliCollison::bg);
  t.field("building", &onHeliCollison::building);
  t.field("fireHelli", &onHeliCollison::fireHelli);
  t.field("heliDoor", &onHeliCollison::heliDoor);
  t.field("waterPar", &onHeliCollison::waterPar);
  t.field("fire1", &onHeliCollison::fire1);
  t.field("fire2", &onHeliCollison::fire2);
  t.field("tap", &onHeliCollison::tap);
  t.field("manSaved", &onHeliCollison::manSaved);
  t.field("blackImage", &onHeliCollison::blackImage);
  t.field("landing", &onHeliCollison::landing);
  t.field("houseOnfire", &onHeliCollison::houseOnfire);
  t.field("manSave", &onHeliCollison::manSave);
  t.field("heliReach", &onHeliCollison::heliReach);
  t.field("ladder", &onHeliCollison::ladder);
  t.field("papu", &onHeliCollison::papu);
  t.field("refer", &onHeliCollison::refer);
  t.method("forMoveHelli", &onHeliCollison::forMoveHelli);
  t.method("saveManButton", &onHeliCollison::saveManButton);
  t.method("forHouse", &onHeliCollison::forHouse);
  t.method("forSaveMan", &onHeliCollison::forSaveMan);
  t.method("forhelireach", &onHeliCollison::forhelireach);
  t.method("forheliDoorOpen", &onHeliCollison::forheliDoorOpen);
  t.method("forFire1", &onHeliCollison::forFire1);
  t.method("forFire2", &onHeliCollison::forFire2);
  t.method("forStopwater", &onHeliCollison::forStopwater);
  t.method("forOnwater", &onHeliCollison::forOnwater);
  t.method("afterTaskCompletion", &onHeliCollison::afterTaskCompletion);
  t.method("forsaveLoad", &onHeliCollison::forsaveLoad);
}

// Overwrites whatever the scene stored in the `refer` field.
void onHeliCollison::Start() {
  refer = world().mainCamera()->gameObject().GetComponent<HeliMain>();
}

// The controller sits on the flying helicopter's parent, so `helli` must keep that parent.
HeliController& onHeliCollison::flight() const {
  return *refer->helli->transform.parent()->gameObject().GetComponent<HeliController>();
}

// ---------------------------------------------------------------- the contacts

void onHeliCollison::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().tag != "Player") return;
  // Only afterTaskCompletion clears `answering`. The landing branch never gets there, so no third
  // contact is answered.
  if (answering || refer->leaving()) return;
  answering = true;
  GameManager& gm = GameManager::Instance();
  SoundManager& sm = *SoundManager::instance;
  refer->houseFire->SetActive(false);
  if (refer->flyHand) refer->flyHand->SetActive(false);
  // The helicopter stops flying right; the buttons hide now, so whatever else the child
  // holds is let go too.
  HeliController& c = flight();
  c.fort = false;
  c.releaseAll();
  sm.StopLoop();
  if (!gm.controlhandle) {
    backImage->SetActive(true);
    for (const eng::Ref<eng::GameObject>* o : {&control, &heli, &bg, &building}) (*o)->SetActive(false);
    // The mission is chosen at the moment of contact: with `home` true, forHouse runs 1.2 s later,
    // otherwise forSaveMan does.
    Invoke(gm.home ? "forHouse" : "forSaveMan", kCoverTime);
  } else {
    for (const eng::Ref<eng::GameObject>* o : {&refer->controls, &refer->bg, &refer->buildings, &refer->helli})
      (*o)->SetActive(false);
    backImage->SetActive(true);
    Invoke("forsaveLoad", kCoverTime);
  }
}

// ---------------------------------------------------------------- the fire task

void onHeliCollison::forHouse() {
  tap->gameObject().SetActive(true);
  backImage->SetActive(false);
  house->SetActive(true);
  SoundManager::instance->forVoiceOvers(kVoiceTapToSpray);
  Invoke("forheliDoorOpen", 2);
}

void onHeliCollison::forheliDoorOpen() { animatorOf(*heliDoor).setEnabled(true); }

// The spray, timed from the press: the first fires out at 4 s, the water quiet from 5 s to
// 10 s, the second fires out and the task over at 15 s. One press runs it; the button stays
// until it hides at 15 s, and a later press changes nothing.
void onHeliCollison::forMoveHelli() {
  if (taskStarted) return;
  taskStarted = true;
  // Set at the press rather than at the contact, so the next accepted contact takes the landing
  // branch.
  GameManager::Instance().controlhandle = true;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.tapDino);
  sm.PlayLoop3(sm.heliWaterSplash);
  tap->transform().child(0).gameObject().SetActive(false);
  animatorOf(*fireHelli).setEnabled(true);
  waterPar->SetActive(true);
  // These four delays all count from the press, not from one another, so changing one does not
  // shift the rest. forFire2 has to stay the last, since it stops the loop that forOnwater starts
  // again.
  Invoke("forFire1", 4);
  Invoke("forStopwater", 5);
  Invoke("forOnwater", 10);
  Invoke("forFire2", 15);
}

void onHeliCollison::forFire1() {
  for (const eng::Ref<eng::GameObject>& f : fire1) f->SetActive(false);
}

// Only the sound pauses here; the jet stays visible until forFire2.
void onHeliCollison::forStopwater() { SoundManager::instance->StopLoop3(); }

void onHeliCollison::forOnwater() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayLoop3(sm.heliWaterSplash);
}

void onHeliCollison::forFire2() {
  for (const eng::Ref<eng::GameObject>& f : fire2) f->SetActive(false);
  animatorOf(*fireHelli).setEnabled(false);
  waterPar->SetActive(false);
  tap->gameObject().SetActive(false);
  blackImage->SetActive(true);
  // The helicopter goes back to its start while the cover is up, 1.2 s before the flight is shown
  // again at 16.2 s after the press.
  refer->helli->transform.setLocalPosition(refer->pos);
  SoundManager::instance->StopLoop3();
  Invoke("afterTaskCompletion", kCoverTime);
}

// ---------------------------------------------------------------- the rescue task

void onHeliCollison::forSaveMan() {
  // The fire and the rotor play on separate loops, 2 and 3, and rescue() stops both. From the
  // contact, the button appears after about 1.2 + 2 + 2 = 5.2 s.
  SoundManager& sm = *SoundManager::instance;
  sm.forVoiceOvers(kVoiceHelp);
  sm.PlayLoop2(sm.fire);
  sm.PlayLoop3(sm.heliLoop);
  backImage->SetActive(false);
  manSave->SetActive(true);
  Invoke("forhelireach", 2);
}

void onHeliCollison::forhelireach() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.manHelp);
  StartCoroutine(reach());
}

// The button shows only once the slide has ended, so rescue() cannot start moving the same
// helicopter while this tween still runs.
eng::Routine onHeliCollison::reach() {
  co_await eng::DOLocalMoveX(heliReach->transform, 0.6f, 2);
  manSaved->gameObject().SetActive(true);
}

void onHeliCollison::saveManButton() {
  if (taskStarted) return;
  taskStarted = true;
  StartCoroutine(rescue());
}

// 6.8 s: the ladder comes down, the man jumps onto it, it is pulled in and the helicopter
// flies off with him; 1.2 s under the cover, the flight resumes.
eng::Routine onHeliCollison::rescue() {
  // One clock gives all the spans in order: 2, 0.5, 0.3, 2 and 2 s, so the links are planned to
  // end at 2, 2.5, 2.8, 4.8 and 6.8 s. A changed span moves all that follow it.
  ChainClock clock(time());
  GameManager::Instance().controlhandle = true;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.tapDino);
  manSaved->transform().child(0).gameObject().SetActive(false);
  manSaved->interactable = false;
  sm.PlayEffect2(sm.ladder);
  // Found by child index, so reordering the helicopter's children would pick another object.
  animatorOf(heliReach->transform.child(0).child(5).gameObject()).setEnabled(true);
  co_await eng::DOLocalMoveY(ladder->transform, -6.6f, clock.span(2));

  const eng::vec3 at = papu->transform.localPosition;
  co_await eng::DOLocalJump(papu->transform, {at.x, at.y + 0.5f, 0}, 1, 1, clock.span(0.5f));

  // The man must hang under the ladder before it is pulled up, because the ladder's own move is
  // what carries him.
  papu->transform.setParent(&ladder->transform, true);
  sm.PlayEffect2(sm.thiefjump);
  co_await eng::DOScale(papu->transform, 0.6f, clock.span(0.3f));

  sm.PlayEffect2(sm.ladder);
  co_await eng::DOLocalMoveY(ladder->transform, 1, clock.span(2));

  sm.StopLoop2();
  sm.StopLoop3();
  sm.forVoiceOvers(kVoiceSaved);
  co_await eng::DOLocalMoveX(heliReach->transform, 21, clock.span(2));

  blackImage->SetActive(true);
  // The camera stops following before the helicopter is put back, so it does not chase that jump;
  // afterTaskCompletion switches it on again.
  world().mainCamera()->gameObject().GetComponent<SmoothFollow2D>()->setEnabled(false);
  refer->helli->transform.setLocalPosition(refer->pos);
  Invoke("afterTaskCompletion", kCoverTime);
}

// ---------------------------------------------------------------- back to the flight

void onHeliCollison::afterTaskCompletion() {
  // Both missions end here, so it hides the sets of both, whichever was played.
  flight().setEnabled(true);
  world().mainCamera()->gameObject().GetComponent<SmoothFollow2D>()->setEnabled(true);
  manSave->SetActive(false);
  // The rescue's button, used and greyed, goes with its task instead of staying on the
  // screen through the flight back and the landing.
  if (manSaved) manSaved->gameObject().SetActive(false);
  houseOnfire->SetActive(false);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayLoop(sm.heliLoop);
  blackImage->SetActive(false);
  for (const eng::Ref<eng::GameObject>* o :
       {&refer->controls, &refer->bg, &refer->buildings, &refer->set, &refer->helli})
    (*o)->SetActive(true);
  refer->bgback->gameObject().SetActive(false);
  if (refer->flyHand) refer->flyHand->SetActive(true);
  // Cleared last, when the helicopter is already back at its start, so the next touch counts as
  // the second contact.
  answering = false;
}

void onHeliCollison::forsaveLoad() {
  // The landing set is shown before Landingdo starts the sequence that plays in it.
  landing->SetActive(true);
  world().mainCamera()->gameObject().GetComponent<HeliMain>()->Landingdo();
}

}  // namespace rt
