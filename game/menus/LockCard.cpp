/*
 * Ties a card's pop and its closing timer to being enabled. Enabling it switches the other cards
 * off and starts both; disabling it, by whatever route, cancels both and restores full size, so a
 * card closed in mid-pop does not come back misshapen. Showing a card that is already up must call
 * popUp directly, since switching on an active object does not enable it again.
 */
#include "game/menus/LockCard.h"

#include "engine/tween/tweens.h"

namespace rt {

namespace {
constexpr float kPopFrom = 0.85f;  // of the card's size
constexpr float kPopSeconds = 0.25f;
}  // namespace

void LockCard::Describe(eng::ScriptTypeBuilder<LockCard>& t) {
  t.field("showSeconds", &LockCard::showSeconds);
  t.method("Show", &LockCard::Show);
  t.method("Close", &LockCard::Close);
}

void LockCard::ShowOn(eng::GameObject& panel) {
  if (LockCard* card = panel.findComponent<LockCard>())
    card->Show();
  else
    panel.SetActive(true);
}

void LockCard::OnEnable() {
  for (LockCard* other : world().findObjectsOfType<LockCard>())
    if (other != this) other->gameObject().SetActive(false);
  popUp();
}

void LockCard::OnDisable() {
  CancelInvoke("Close");
  eng::DOKill(transform());
  transform().setLocalScale(eng::vec3(1.0f));
}

void LockCard::Show() {
  if (gameObject().activeSelf() && gameObject().activeInHierarchy())
    popUp();
  else
    gameObject().SetActive(true);
}

void LockCard::Close() { gameObject().SetActive(false); }

void LockCard::popUp() {
  // Without this the earlier wait would still run: with 2.5 s, a card shown again after 2 s would
  // close 0.5 s later.
  CancelInvoke("Close");
  Invoke("Close", showSeconds);
  eng::Transform& t = transform();
  eng::DOKill(t);
  t.setLocalScale(eng::vec3(kPopFrom));
  eng::DOScale(t, 1.0f, kPopSeconds).SetEase(eng::Ease::OutBack);
}

}  // namespace rt
