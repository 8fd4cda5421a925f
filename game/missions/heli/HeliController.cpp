/*
 * Flies the helicopter from held-button flags: OnDown sets a flag and starts the animation, the
 * OnUp methods clear flags, and Update turns what is set into movement. Sideways and vertical
 * flags form separate groups, so one of each can act in the same frame. Start must have found the
 * camera before Update runs, since the zoom uses it unchecked.
 */
#include "game/missions/heli/HeliController.h"

#include <algorithm>

#include "engine/fx/animator.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"

namespace rt {

void HeliController::Describe(eng::ScriptTypeBuilder<HeliController>& t) {
  t.field("Heli", &HeliController::Heli);
  t.field("fan", &HeliController::fan);
  t.field("speed", &HeliController::speed);
  t.field("forlt", &HeliController::forlt);
  t.field("fort", &HeliController::fort);
  t.field("forup", &HeliController::forup);
  t.field("fordown", &HeliController::fordown);
  t.field("IsUp", &HeliController::IsUp);
  t.field("IsMove", &HeliController::IsMove);
  t.field("camera", &HeliController::camera);
  t.field("ispressing", &HeliController::ispressing);
  t.field("scroll", &HeliController::scroll);
  t.method("OnDown", &HeliController::OnDown);
  t.method("OnUp1", &HeliController::OnUp1);
  t.method("OnUp2", &HeliController::OnUp2);
}

void HeliController::Start() { camera = eng::Ref<eng::Camera>(world().mainCamera()); }

void HeliController::playRotor(const char* state) { fan->GetComponent<eng::Animator>()->Play(state); }

void HeliController::OnDown(int x) {
  switch (x) {
    case 0:
      // Ends a tilt still running, so a quick change from left to right does not leave two tweens
      // turning one transform.
      eng::DOKill(Heli->transform);
      ispressing = true;
      forlt = true;
      eng::DORotate(Heli->transform, {0, 0, kTilt}, 0.2f);
      playRotor("tyreback");
      break;
    case 1:
      eng::DOKill(Heli->transform);
      ispressing = true;
      fort = true;
      eng::DORotate(Heli->transform, {0, 0, -kTilt}, 0.2f);
      playRotor("tyreforward");
      break;
    case 2:
      // Up and down leave the tilt and ispressing alone, so they do not zoom the camera out.
      forup = true;
      playRotor("tyreforward");
      break;
    case 3:
      playRotor("tyreback");
      fordown = true;
      break;
    default:
      break;
  }
}

void HeliController::OnUp1() {
  eng::DOKill(Heli->transform);
  // One release clears both sides: with left and right held together, letting go of either stops
  // the sideways flight.
  forlt = fort = ispressing = false;
  playRotor("tyreidle");
  eng::DORotate(Heli->transform, {0, 0, 0}, 0.01f);
}

void HeliController::OnUp2() {
  forup = fordown = false;
  playRotor("tyreidle");
}

void HeliController::releaseAll() {
  OnUp1();
  OnUp2();
}

void HeliController::Update() {
  if (GameManager::Instance().ForPause) return;
  const float dt = time().deltaTime();
  eng::Transform& t = Heli->transform;
  eng::vec3 p = t.position();
  if (forlt)
    t.setPosition(eng::moveTowards({p.x, p.y, 0}, {kLeft, p.y, 0}, speed * dt));
  else if (fort)
    t.setPosition(eng::moveTowards({p.x, p.y, 0}, {kRight, p.y, 0}, speed * dt));
  // Read again so the vertical step starts from the sideways result; the old p would put x back.
  p = t.position();
  if (forup)
    t.setPosition(eng::moveTowards({p.x, p.y, 0}, {p.x, kUp, 0}, kVerticalSpeed * dt));
  else if (fordown)
    t.setPosition(eng::moveTowards({p.x, p.y, 0}, {p.x, kDown, 0}, kVerticalSpeed * dt));

  float& s = camera->orthographicSize;
  if (ispressing && s <= kFar)
    s = std::min(kFar, s + kZoomOut * dt);
  else if (!ispressing && s >= kNear)
    s = std::max(kNear, s - kZoomIn * dt);
}

}  // namespace rt
