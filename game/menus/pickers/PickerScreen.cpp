/*
 * Greets the child with a voice line and a hint, and leads back out. The hint depends on a stored
 * key that `Start` both reads and writes.
 */
#include "game/menus/pickers/PickerScreen.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/core/SoundManager.h"

namespace rt {

void PickerScreen::Describe(eng::ScriptTypeBuilder<PickerScreen>& t) {
  t.field("voice", &PickerScreen::voice);
  t.field("voiceDelay", &PickerScreen::voiceDelay);
  t.field("hand", &PickerScreen::hand);
  t.field("handKey", &PickerScreen::handKey);
  t.field("backScene", &PickerScreen::backScene);
  t.method("forVoice", &PickerScreen::forVoice);
  t.method("forBack", &PickerScreen::forBack);
  t.method("HideHand", &PickerScreen::HideHand);
}

void PickerScreen::Start() {
  eng::Prefs& prefs = world().prefs();
  // Read before the write below, which would otherwise make each visit look like a repeat. Screens
  // sharing a handKey share one hint.
  const bool first = prefs.GetInt(handKey) == 0;
  hand->SetActive(first);
  if (first) prefs.SetInt(handKey, 1);
  Invoke("forVoice", voiceDelay);
}

void PickerScreen::forVoice() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(voice);
}

// The key needs no write here, as `Start` has already stored it.
void PickerScreen::HideHand() { hand->SetActive(false); }

void PickerScreen::forBack() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClicked);
  world().tweens().killAll();
  world().loadScene(backScene);
}

}  // namespace rt
