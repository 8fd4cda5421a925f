#include "game/missions/police/JailProgress.h"

#include "engine/platform/prefs.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"

namespace rt {

// The chase scene plays the bank robbery whenever `forBank` is set (whatever `forJew` says),
// so the same flag tells which robbery this chase began with.
void JailProgress::Start() {
  if (world().previousScene().index != scene::PoliceChase.index) return;
  eng::Prefs& prefs = world().prefs();
  prefs.SetInt(keys::lockOpen, 1);
  if (GameManager::Instance().forBank) prefs.SetInt(keys::BankComplete, 1);
}

}  // namespace rt
