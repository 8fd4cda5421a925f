#include "game/missions/boat/boatController.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/MissionExit.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

void boatController::Describe(eng::ScriptTypeBuilder<boatController>& t) {
  t.field("boat", &boatController::boat);
  t.field("speed", &boatController::speed);
  t.field("forlt", &boatController::forlt);
  t.field("fort", &boatController::fort);
  t.field("IsMove", &boatController::IsMove);
  t.field("boatPar", &boatController::boatPar);
  t.field("frwHand", &boatController::frwHand);
  t.method("OnDown", &boatController::OnDown);
  t.method("OnUp1", &boatController::OnUp1);
  t.method("forBack", &boatController::forBack);
}

void boatController::Start() {
  // Nothing writes the key, so the hand shows on every visit until a forward or right press.
  // A scene that only needs the back button (the opening) has no hand.
  if (frwHand && world().prefs().GetInt(keys::forwarHand) == 0) frwHand->SetActive(true);
}

void boatController::Update() {
  // A button hidden while held (the rescue hides them when the boat arrives) never hears its
  // release: the lifted finger ends the press all the same, so the boat does not stay tilted
  // and spraying.
  if ((forlt || fort || IsMove) && input().pointerReleasedThisFrame()) OnUp1();
  if (GameManager::Instance().ForPause) return;
  float target;
  if (forlt) target = kBackX;
  else if (fort) target = kRightX;
  else if (IsMove) target = kForwardX;
  else return;
  eng::Transform& t = boat->transform;
  const eng::vec3 from = t.position();
  const float step = speed * time().deltaTime();
  float x = from.x;
  if (target > x) x = std::min(target, x + step);
  else x = std::max(target, x - step);
  t.setPosition({x, from.y, 0});
}

void boatController::startMoving(float tilt) {
  eng::DOKill(boat->transform);
  eng::DORotate(boat->transform, {0, 0, tilt}, kTiltSeconds);
  boatPar->Play();
}

void boatController::OnDown(int x) {
  switch (x) {
    case 2:
      frwHand->SetActive(false);
      eng::DOKill(boat->transform);
      IsMove = true;
      break;
    case 1:
      frwHand->SetActive(false);
      eng::DOKill(boat->transform);
      fort = true;
      break;
    case 0:
      eng::DOKill(boat->transform);
      forlt = true;
      break;
    default:
      return;
  }
  startMoving(x == 0 ? -kTilt : kTilt);
}

void boatController::OnUp1() {
  eng::DOKill(boat->transform);
  forlt = fort = IsMove = false;
  eng::DORotate(boat->transform, {0, 0, 0}, kLevelSeconds);
  boatPar->Stop();
}

void boatController::forBack() { leaveForMissionSelection(world()); }

}  // namespace rt
