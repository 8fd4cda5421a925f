#pragma once
// Scenes with an ad manager set as the scene gives it, for the ad manager's tests.
#include <string>

#include "engine/platform/headless/stand_in_ads.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/ads/ShowInterAd.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_kit.h"

namespace rt::test {

struct AdsOptions {
  std::string bannerId = "scene-banner";
  std::string interId1 = "scene-interstitial";
  eng::AdPosition adPosition = eng::AdPosition::Top;
  bool isTestMode = false;
  bool isChildDirected = true;
};

// The object "AdManager" with its script.
inline AdsManagerCustom& addAdManager(eng::World& w, const AdsOptions& o = {}) {
  auto& am = w.createObject("AdManager").AddComponent<AdsManagerCustom>();
  am.appId = "scene-app";
  am.bannerId = o.bannerId;
  am.interId1 = o.interId1;
  am.adPosition = o.adPosition;
  am.isTestMode = o.isTestMode;
  am.isChildDirected = o.isChildDirected;
  return am;
}

inline eng::SceneBuilder adScene(AdsOptions o = {}) {
  return [o](eng::World& w) {
    addSoundManager(w);
    addAdManager(w, o);
  };
}

inline eng::StandInAds& standIn(eng::World& w) { return dynamic_cast<eng::StandInAds&>(w.ads()); }

}  // namespace rt::test
