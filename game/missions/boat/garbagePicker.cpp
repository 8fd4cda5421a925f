/*
 * Turns taps on floating rubbish into net scoops and ends the scene after the seventeenth.
 * Update() gathers the pieces under the finger and hands them to scoop(), which takes a piece out
 * of play, sends the boat to it and starts a netting() coroutine of its own for it. The running
 * count decides the extra steps: the first scoop swaps the hint for the direction buttons, the
 * last sets isMove and starts sailOff(). From then on isMove blocks further taps until
 * forLoadScene() leaves.
 */
#include "game/missions/boat/garbagePicker.h"

#include "engine/fx/animator.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/raycaster.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/scenery/SmoothFollow2D.h"

namespace rt {

namespace {
// Voice-overs by number (assets/sounds/voice_lines.json).
constexpr int kVoiceTapRubbish = 11, kVoiceKeepGoing = 12, kVoiceClean = 13, kVoiceReminder = 17;
constexpr float kBobHeight = 0.5f, kBobSeconds = 1.5f;
constexpr float kBoatMove = 0.3f;
constexpr float kArmDown = 90, kArmLift = 75, kArmDownSeconds = 0.3f, kArmSeconds = 0.2f;
}  // namespace

void garbagePicker::Describe(eng::ScriptTypeBuilder<garbagePicker>& t) {
  t.field("backImage", &garbagePicker::backImage);
  t.field("forward", &garbagePicker::forward);
  t.field("back", &garbagePicker::back);
  t.field("cutHand", &garbagePicker::cutHand);
  t.field("items", &garbagePicker::items);
  t.field("boat", &garbagePicker::boat);
  t.field("net2", &garbagePicker::net2);
  t.field("count", &garbagePicker::count);
  t.field("isMove", &garbagePicker::isMove);
  t.field("lov", &garbagePicker::lov);
  t.field("happy", &garbagePicker::happy);
  t.field("sad", &garbagePicker::sad);
  t.field("arm", &garbagePicker::arm);
  t.field("skybox", &garbagePicker::skybox);
  t.method("fordelaySound", &garbagePicker::fordelaySound);
  t.method("forDelay3", &garbagePicker::forDelay3);
  t.method("forLoadScene", &garbagePicker::forLoadScene);
}

void garbagePicker::Start() {
  GameManager::Instance().loading = scene::RiverSorting.index;
  // The upper bound is left out, so the index stays within the list; an empty list keeps the
  // current skybox.
  if (skybox.count() > 0) world().renderSettings().skybox = skybox[world().random().range(0, skybox.count())];
  SoundManager& sm = *SoundManager::instance;
  sm.PlayLoop(sm.boatengine);
  for (eng::Ref<eng::GameObject>& piece : items) {
    eng::Transform& t = piece->transform;
    // Each piece rises 0.5 and sinks back without end, 3 s for a full cycle, until scoop() kills
    // its tween.
    eng::DOMoveY(t, t.position().y + kBobHeight, kBobSeconds)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo);
  }
  Invoke("fordelaySound", 2);
  Invoke("forDelay3", 13);
}

void garbagePicker::fordelaySound() { SoundManager::instance->forVoiceOvers(kVoiceTapRubbish); }
void garbagePicker::forDelay3() { SoundManager::instance->forVoiceOvers(kVoiceReminder); }

void garbagePicker::Update() {
  if (GameManager::Instance().ForPause || isMove) return;
  const eng::Input& in = input();
  if (!in.pointerPressedThisFrame()) return;
  const eng::Camera* cam = world().mainCamera();
  if (!cam) return;
  // A press on one of the screen's controls (the direction buttons, the gear) is the control's.
  if (eng::ui::raycastUI(world(), in.pointerPosition()).handler) return;
  const eng::vec3 p = cam->ScreenToWorldPoint(in.pointerPosition());
  // Every piece under the finger: overlapping pieces are scooped together.
  std::vector<eng::GameObject*> hit;
  // Hits are collected before any is scooped, because scoop() changes the pieces it is given. The
  // test uses the collider's bounding box, so a tap just outside a slanted shape can still count.
  for (eng::Ref<eng::GameObject>& piece : items) {
    if (!piece || !piece->activeInHierarchy()) continue;
    eng::Ref<eng::Collider2D> box = piece->GetComponent<eng::Collider2D>();
    if (box && box->enabled() && box->bounds().Contains({p.x, p.y, 0})) hit.push_back(piece.get());
  }
  for (eng::GameObject* piece : hit) {
    // The seventeenth scoop can fall in the middle of this list; pieces after it are left alone,
    // so the count does not run on during the ending.
    if (isMove) break;
    scoop(*piece);
  }
}

void garbagePicker::scoop(eng::GameObject& piece) {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.trashtap);
  // The bob would otherwise go on moving the piece while the net carries it.
  eng::DOKill(piece.transform);
  // Update() skips disabled colliders, so a piece cannot be scooped and counted twice.
  piece.GetComponent<eng::Collider2D>()->setEnabled(false);
  eng::DOMoveX(boat->transform, piece.transform.position().x - kBesidePiece, kBoatMove);
  StartCoroutine(netting(piece.ref()));

  // The count is raised after the switch, so a case number is the pieces scooped before this one:
  // 0 is the first piece, 6 the seventh and 16 the seventeenth.
  switch (count) {
    case 0:
      cutHand->SetActive(false);
      backImage->SetActive(false);
      back->SetActive(true);
      forward->SetActive(true);
      break;
    case 6:
      sm.forVoiceOvers(kVoiceKeepGoing);
      break;
    case 16:
      if (!isMove) {
        isMove = true;
        StartCoroutine(sailOff());
      }
      break;
    default:
      break;
  }
  ++count;
}

// The net scoops the piece of this tap once the boat is beside it, whatever other taps came
// meanwhile.
eng::Routine garbagePicker::netting(eng::Ref<eng::GameObject> piece) {
  // Matches the boat's glide time, so the arm drops as the boat arrives.
  co_await eng::WaitForSeconds(kBoatMove);
  if (!piece) co_return;
  // A running animator could overwrite the rotation that the tweens below give the arm.
  if (eng::Ref<eng::Animator> anim = arm->GetComponent<eng::Animator>()) anim->setEnabled(false);
  if (piece->transform.childCount() > 0) piece->transform.child(0).gameObject().SetActive(false);
  co_await eng::DOLocalRotate(arm->transform, {0, 0, kArmDown}, kArmDownSeconds);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.trashpick);
  if (piece) {
    piece->transform.setParent(&net2->transform, true);
    if (eng::Ref<eng::SpriteRenderer> sr = piece->GetComponent<eng::SpriteRenderer>()) sr->sortingLayerName = "Work";
  }
  co_await eng::DOLocalRotate(arm->transform, {0, 0, kArmLift}, kArmSeconds);
  co_await eng::DOLocalRotate(arm->transform, {0, 0, 0}, kArmSeconds);
}

eng::Routine garbagePicker::sailOff() {
  eng::Transform& bt = boat->transform;
  // A boat already at or past kSailOffFrom skips this leg and leaves at once; the scene then loads
  // after 1.5 + 5 = 6.5 s instead of 9.5 s.
  if (bt.position().x < kSailOffFrom) {
    // The last netting() takes 0.3 + 0.3 + 0.2 + 0.2 = 1 s, so the arm is up again before the boat
    // moves on.
    co_await eng::WaitForSeconds(1);
    eng::DOMoveX(bt, kSailOffStart, 2);
    co_await eng::WaitForSeconds(2);
  }
  // With the follow switched off the camera stays put, and the boat can sail out of view.
  if (eng::Camera* cam = world().mainCamera())
    if (eng::Ref<SmoothFollow2D> follow = cam->gameObject().GetComponent<SmoothFollow2D>()) follow->setEnabled(false);
  back->SetActive(false);
  forward->SetActive(false);
  eng::DOMoveX(bt, kSailOffEnd, 1.5f);
  co_await eng::WaitForSeconds(1.5f);
  boat->SetActive(false);
  happy->SetActive(true);
  sad->SetActive(false);
  SoundManager& sm = *SoundManager::instance;
  sm.forVoiceOvers(kVoiceClean);
  sm.PlayEffect2(sm.yay);
  sm.PlayEffect3(sm.confetWin);
  for (eng::Ref<eng::ParticleSystem>& ps : lov)
    if (ps) ps->Play();
  Invoke("forLoadScene", 5);
}

void garbagePicker::forLoadScene() {
  world().tweens().killAll();
  world().loadScene(scene::Loading.index);
}

}  // namespace rt
