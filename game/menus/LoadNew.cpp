#include "game/menus/LoadNew.h"

#include "engine/tween/tween_manager.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"

namespace rt {

void LoadNew::Describe(eng::ScriptTypeBuilder<LoadNew>& t) {
  t.field("loadFailed", &LoadNew::loadFailed);
  t.method("ads", &LoadNew::ads);
  t.method("nextactive", &LoadNew::nextactive);
  t.method("BackToTitle", &LoadNew::BackToTitle);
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

// A load asked for happens at the end of that frame and takes this scene with it; still
// here a frame later, the load was refused.
void LoadNew::Update() {
  if (!opening_) return;
  opening_ = false;
  loadFailed->SetActive(true);
}

void LoadNew::nextactive() {
  world().tweens().killAll();
  world().loadScene(GameManager::Instance().loading);
  opening_ = true;
}

void LoadNew::BackToTitle() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(sm.buttonClick);
  world().tweens().killAll();
  world().loadScene(scene::MainMenu.index);
}

}  // namespace rt
