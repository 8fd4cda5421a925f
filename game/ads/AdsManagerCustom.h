#pragma once
// Minimal ad manager for the scripts that ask for interstitials (the loading scene) until
// the full ad manager (SDK start-up, banner, test units, child-directed requests) takes
// this file's place. What it keeps of that contract: one persistent instance reached
// through `instance`, and ShowInterstitial1 shows the interstitial if it has loaded and in
// every case replaces it with a new, loading one.
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/ad_sdk.h"

namespace rt {

class AdsManagerCustom : public eng::Script {
  RT_SCRIPT(AdsManagerCustom)
 public:
  static inline eng::Ref<AdsManagerCustom> instance;

  std::string interId1;  // interstitial ad unit

  void Awake() override {
    if (instance && instance.get() != this) {
      world().destroyImmediate(gameObject());
      return;
    }
    instance = eng::Ref<AdsManagerCustom>(this);
    world().dontDestroyOnLoad(gameObject());
  }

  void ShowInterstitial1() {
    if (interstitial1 && interstitial1->isLoaded()) interstitial1->show();
    LoadInterstitial1();
  }

  static void Describe(eng::ScriptTypeBuilder<AdsManagerCustom>& t) {
    t.field("interId1", &AdsManagerCustom::interId1);
    t.method("ShowInterstitial1", &AdsManagerCustom::ShowInterstitial1);
  }

 private:
  void LoadInterstitial1() {
    if (interstitial1) interstitial1->destroy();
    interstitial1 = world().ads().createInterstitial(interId1);
    interstitial1->load();
  }

  std::shared_ptr<eng::Interstitial> interstitial1;
};

}  // namespace rt
