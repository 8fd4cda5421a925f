/*
 * Polls the back key each frame and clicks at most one button per press, so one press closes one
 * layer; empty list entries are skipped.
 */
#include "game/menus/BackKey.h"

namespace rt {

void BackKey::Describe(eng::ScriptTypeBuilder<BackKey>& t) {
  t.field("buttons", &BackKey::buttons);
  t.method("Back", &BackKey::Back);
}

void BackKey::Update() {
  if (input().backPressedThisFrame()) Back();
}

void BackKey::Back() {
  for (const eng::Ref<eng::Button>& b : buttons) {
    eng::Button* button = b.get();
    if (!button || !button->IsInteractable()) continue;
    button->click();
    return;
  }
}

}  // namespace rt
