/*
 * Stores the chosen car and sets where the loading scene goes next; leaving this scene is done
 * elsewhere.
 */
#include "game/menus/pickers/SelectionNew.h"

#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/menus/pickers/ChoicePulse.h"

namespace rt {

namespace {
constexpr float kFirst = 1.3f, kSecond = 1.2f;
}

void SelectionNew::Describe(eng::ScriptTypeBuilder<SelectionNew>& t) {
  t.field("parti", &SelectionNew::parti);
  t.field("Items", &SelectionNew::Items);
  t.method("Selected", &SelectionNew::Selected);
}

void SelectionNew::Start() { GameManager::Instance().loading = scene::LevelSelection.index; }

void SelectionNew::Selected(int x) {
  // Later taps change neither CarChoosed nor the scale, so the pulsing button is the car that was
  // stored.
  if (isSelected) return;
  eng::GameObject& item = *Items[x];  // an index the scene has no car for stops here
  pickers::pulse(item, kFirst, kSecond);
  isSelected = true;
  GameManager::Instance().CarChoosed = x;
}

}  // namespace rt
