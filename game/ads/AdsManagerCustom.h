#pragma once
// The ad manager: a persistent scene script that starts the ad SDK, keeps one banner and
// one interstitial loaded and shows the interstitial when another script asks. The asking
// scripts decide the pacing. The first ad manager lives for the whole run; a copy in a
// later scene removes itself as it is created.
//
// Every request made to it goes to the trace as {"ev":"ad","op":<method>} (ShowInterstitial1
// adds "shown"); the SDK traces its own calls as "sdk.*".
#include <memory>
#include <string>

#include "engine/platform/ad_sdk.h"
#include "game/core/PersistentSingleton.h"

namespace rt {

class AdsManagerCustom : public PersistentSingleton<AdsManagerCustom> {
  RT_SCRIPT(AdsManagerCustom)
 public:
  std::string appId;     // the app at the ad network; not read here
  std::string bannerId;  // banner unit
  std::string interId1;  // interstitial unit
  eng::AdPosition adPosition = eng::AdPosition::Bottom;
  bool isTestMode = false;       // use the network's sample units instead of the two above
  bool isChildDirected = false;  // configure every request for a child audience

  void Start() override;

  // Shows the interstitial if it has finished loading, then loads a new one. Before the
  // first interstitial exists it does nothing.
  void ShowInterstitial1();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void LoadAllAds();

  // Asks the ad manager, if there is one, for an interstitial; nothing happens without one.
  static void RequestInterstitial();

  // The current ads (empty before LoadAllAds).
  const std::shared_ptr<eng::BannerView>& banner() const { return bannerView; }
  const std::shared_ptr<eng::Interstitial>& interstitial() const { return interstitial1; }

  static void Describe(eng::ScriptTypeBuilder<AdsManagerCustom>& t);

 private:
  void LoadInterstitial1();
  void traceRequest(const char* op);

  std::shared_ptr<eng::BannerView> bannerView;
  std::shared_ptr<eng::Interstitial> interstitial1;
  bool isfirst = false;  // no script reads or writes it
};

}  // namespace rt
