/*
 * Records a level or a mode and opens the scene that follows. `Selected` only stores the level and
 * starts the pulse, and a separate `LoadLevel` call leaves the scene. `LoadMode` does both itself,
 * through a delayed `Play`.
 */
#include "game/menus/pickers/LevelSelection.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/menus/pickers/ChoicePulse.h"

namespace rt {

namespace {
constexpr float kFirst = 1.2f, kSecond = 1.1f;
constexpr float kModeDelay = 1.0f;
constexpr int kCars = 2;  // "SelectedCar" is 0 or 1
}  // namespace

void LevelSelection::Describe(eng::ScriptTypeBuilder<LevelSelection>& t) {
  t.field("parti", &LevelSelection::parti);
  t.field("Items", &LevelSelection::Items);
  t.field("Levels", &LevelSelection::Levels);
  t.field("buttons", &LevelSelection::buttons);
  t.field("previous", &LevelSelection::previous);
  t.method("Selected", &LevelSelection::Selected);
  t.method("LoadLevel", &LevelSelection::LoadLevel);
  t.method("LoadMode", &LevelSelection::LoadMode);
  t.method("Play", &LevelSelection::Play);
}

void LevelSelection::Start() {
  // With `previous` off the two lists are never indexed, so they may be empty. With it on, each
  // needs an entry for CarChoosed.
  if (!previous) return;
  const int car = GameManager::Instance().CarChoosed;
  Levels[car]->SetActive(true);
  buttons[car]->SetActive(true);
}

// The item is looked up before isSelected is set, so a failed lookup does not use up the visit's
// one choice.
void LevelSelection::Selected(int x) {
  if (isSelected) return;
  eng::GameObject& item = *Items[x];  // an index the scene has no level for stops here
  pickers::pulse(item, kFirst, kSecond);
  isSelected = true;
  GameManager::Instance().LevelChoosed = x;
}

void LevelSelection::LoadLevel(const std::string& name) {
  world().tweens().killAll();
  world().loadScene(name);
}

void LevelSelection::LoadMode(int mode) {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect3(sm.buttonClicked);
  eng::Prefs& prefs = world().prefs();
  prefs.SetInt(keys::selectedMode, mode);
  // The upper bound is exclusive: a range of 0 to 2 draws 0 or 1.
  prefs.SetInt(keys::SelectedCar, world().random().range(0, kCars));
  // Called by name, so this string has to match the one registered in `Describe`.
  Invoke("Play", kModeDelay);
}

void LevelSelection::Play() {
  world().tweens().killAll();
  world().loadScene(scene::Assembly.name);
}

}  // namespace rt
