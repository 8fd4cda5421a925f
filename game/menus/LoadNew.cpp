#include "game/menus/LoadNew.h"

#include "engine/tween/tween_manager.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/core/GameManager.h"

namespace rt {

void LoadNew::Describe(eng::ScriptTypeBuilder<LoadNew>& t) {
  t.method("ads", &LoadNew::ads);
  t.method("nextactive", &LoadNew::nextactive);
}

void LoadNew::Start() {
  GameManager& gm = GameManager::Instance();
  // A scene change made while the settings panel had the game paused must not freeze the
  // wait below.
  time().setTimeScale(1);
  gm.ForPause = false;
  Invoke("nextactive", 1.8f);
  // Passes are counted before this one is added: passes 3, 5, 7, ... show an interstitial.
  if (gm.ads >= 1 && gm.ads % 2 == 0) Invoke("ads", 1.0f);
  ++gm.ads;
}

void LoadNew::ads() {
  // Without an ad manager (it lives from the first scene that holds one) there is nothing
  // to ask, and the pass goes on.
  if (AdsManagerCustom::instance) AdsManagerCustom::instance->ShowInterstitial1();
}

void LoadNew::nextactive() {
  world().tweens().killAll();
  world().loadScene(GameManager::Instance().loading);
}

}  // namespace rt
