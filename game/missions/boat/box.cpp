#include "game/missions/boat/box.h"

#include "engine/fx/animator.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/ui/raycaster.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/scenery/SmoothFollow2D.h"

namespace rt {

void box::Describe(eng::ScriptTypeBuilder<box>& t) {
  t.field("popUp", &box::popUp);
  t.field("rope", &box::rope);
  t.field("pony", &box::pony);
  t.field("end", &box::end);
  t.field("dino", &box::dino);
  t.field("ponyInside", &box::ponyInside);
  t.field("start", &box::start);
  t.field("moveSpeed", &box::moveSpeed);
  t.field("pull", &box::pull);
  t.field("reach", &box::reach);
  t.field("left", &box::left);
  t.field("right", &box::right);
  t.field("boat", &box::boat);
  t.field("pullButton", &box::pullButton);
  t.field("ponyhandInd", &box::ponyhandInd);
  t.field("levelEnd", &box::levelEnd);
  t.field("emojis", &box::emojis);
  t.field("forCheck", &box::forCheck);
  t.field("count", &box::count);
  t.method("Down", &box::Down);
  t.method("up", &box::up);
  t.method("fordelayVoice", &box::fordelayVoice);
}

void box::Start() {
  GameManager::Instance().loading = scene::MissionSelection.index;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayLoop(sm.boatengine);
  sm.PlayLoop2(sm.riverwater);
  Invoke("fordelayVoice", 2);
}

void box::fordelayVoice() { SoundManager::instance->forVoiceOvers(15); }

void box::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().name != "Forboat") return;
  ++count;
  SoundManager& sm = *SoundManager::instance;
  sm.StopLoop2();
  sm.forVoiceOvers(21);
  popUp->SetActive(true);
  rope->SetActive(true);
  ponyhandInd->SetActive(true);
  left->SetActive(false);
  right->SetActive(false);
  eng::DOLocalMoveX(dino->transform, 1.96f, 0.3f);
  eng::DOScale(dino->transform, 1.5f, 0.3f);
  // Only the first arrival arms the tap: a later one never throws the loop again.
  if (count == 1) start = true;
}

// The pointer went down in this frame on the pony's tap area. A press on a UI element that
// takes the pointer belongs to that element.
bool box::pressedOnPony() const {
  const eng::Input& in = world().input();
  if (!in.pointerPressedThisFrame()) return false;
  if (!pony->activeInHierarchy()) return false;
  const eng::Camera* cam = world().mainCamera();
  if (!cam) return false;
  if (eng::ui::raycastUI(world(), in.pointerPosition())) return false;
  const eng::vec3 p = cam->ScreenToWorldPoint(in.pointerPosition());
  eng::Ref<eng::Collider2D> area = pony->GetComponent<eng::Collider2D>();
  return area && area->bounds().Contains({p.x, p.y, 0});
}

void box::Update() {
  if (start && pressedOnPony()) {
    popUp->SetActive(false);
    start = false;
    StartCoroutine(throwLoop());
  }
  if (!pull || reach) return;
  eng::Transform& t = end->transform;
  const eng::vec3 at = t.localPosition;
  const float step = moveSpeed * time().deltaTime();
  const float x = at.x > kPullToX ? std::max(kPullToX, at.x - step) : std::min(kPullToX, at.x + step);
  t.setLocalPosition({x, at.y, 0});
  if (t.localPosition.x <= kPullToX && !forCheck) {
    forCheck = true;
    StartCoroutine(intoTheBoat());
  }
}

// The loop flies onto the pony, and the pony slips into it.
eng::Routine box::throwLoop() {
  eng::DOScale(end->transform, 0.5f, 1);
  co_await eng::DOLocalJump(end->transform, kLoopLanding, 2, 1, 1);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.poolSound);
  end->GetComponent<eng::Collider2D>()->setEnabled(true);
  pony->GetComponent<eng::Animator>()->setEnabled(false);
  ponyhandInd->SetActive(false);
  co_await eng::DOJump(pony->transform, kPonyToLoop, 1, 1, 0.3f).SetDelay(0.5f);
  pony->SetActive(false);
  ponyInside->SetActive(true);
  pullButton->SetActive(true);
  sm.forVoiceOvers(20);
}

void box::Down() {
  // A press that reaches here before the button shows, or after the end, pulls nothing.
  if (reach || !pullButton->activeInHierarchy()) return;
  pull = true;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayLoop3(sm.ropePulling);
  if (pullButton->transform.childCount() > 0) pullButton->transform.child(0).gameObject().SetActive(false);
}

void box::up() {
  SoundManager::instance->StopLoop3();
  pull = false;
  if (pullButton->transform.childCount() > 0) pullButton->transform.child(0).gameObject().SetActive(true);
}

// The pony jumps from the loop into the boat, then the loop is stowed.
eng::Routine box::intoTheBoat() {
  ponyInside->transform.setParent(&boat->transform, true);
  co_await eng::DOLocalJump(ponyInside->transform, kPonyInBoat, 1, 1, 0.4f);
  co_await eng::DOLocalJump(end->transform, kLoopStowed, 1, 1, 0.3f);
  co_await levelEnding();
}

eng::Routine box::levelEnding() {
  for (const eng::Ref<eng::ParticleSystem>& p : levelEnd) p->Play();
  for (const eng::Ref<eng::ParticleSystem>& e : emojis) e->Stop();
  world().prefs().SetInt(keys::CleanOpen, 1);
  if (eng::Camera* cam = world().mainCamera())
    if (eng::Ref<SmoothFollow2D> follow = cam->gameObject().GetComponent<SmoothFollow2D>()) follow->setEnabled(false);
  pullButton->SetActive(false);
  SoundManager& sm = *SoundManager::instance;
  // The pull button is gone: a hold that lasts into the end pulls no longer, and its rope
  // sound stops with it rather than running on into the next scene.
  if (pull) sm.StopLoop3();
  sm.PlayEffect2(sm.yay);
  sm.PlayEffect3(sm.confetWin);
  reach = true;
  eng::DOScale(end->transform, 0.2f, 0.28f);
  rope->SetActive(false);
  co_await eng::DOMoveX(boat->transform, kSailOffX, 2).SetDelay(1);
  world().tweens().killAll();
  world().loadScene(scene::Loading.index);
}

}  // namespace rt
