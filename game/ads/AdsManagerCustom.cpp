/*
 * Keeps one banner and one interstitial on hand and traces the requests made for them. Start
 * configures the SDK and schedules LoadAllAds, which creates both ads two seconds later. From then
 * on, ShowInterstitial1 shows the interstitial if it is ready and starts loading its replacement.
 * Other scripts come in through the static RequestInterstitial, which acts on the shared instance.
 */
#include "game/ads/AdsManagerCustom.h"

#include "game/settings.h"

namespace rt {

void AdsManagerCustom::Describe(eng::ScriptTypeBuilder<AdsManagerCustom>& t) {
  t.field("appId", &AdsManagerCustom::appId);
  t.field("bannerId", &AdsManagerCustom::bannerId);
  t.field("interId1", &AdsManagerCustom::interId1);
  t.field("adPosition", &AdsManagerCustom::adPosition);
  t.field("isTestMode", &AdsManagerCustom::isTestMode);
  t.field("isChildDirected", &AdsManagerCustom::isChildDirected);
  t.field("bannerView", &AdsManagerCustom::bannerView);
  t.field("interstitial1", &AdsManagerCustom::interstitial1);
  t.field("isfirst", &AdsManagerCustom::isfirst);
  t.method("ShowInterstitial1", &AdsManagerCustom::ShowInterstitial1);
  t.method("RequestBanner", &AdsManagerCustom::RequestBanner);
  t.method("ShowBanner", &AdsManagerCustom::ShowBanner);
  t.method("HideBanner", &AdsManagerCustom::HideBanner);
  t.method("LoadAllAds", &AdsManagerCustom::LoadAllAds);
}

void AdsManagerCustom::RequestInterstitial() {
  if (AdsManagerCustom* ads = instance.get()) ads->ShowInterstitial1();
}

void AdsManagerCustom::traceRequest(const char* op) { world().trace().event("ad", {{"op", op}}); }

void AdsManagerCustom::Start() {
  eng::AdSdk& sdk = world().ads();
  // The configuration is set before initialize and before the delayed first load, so it is in
  // place when the first ad is requested.
  if (isChildDirected) {
    eng::RequestConfiguration config;
    config.maxAdContentRating = "G";
    config.tagForChildDirectedTreatment = eng::ChildDirectedTag::True;
    sdk.setRequestConfiguration(config);
  }
  sdk.initialize([] {});
  // The method is named by a string that matches its entry in Describe, so a rename has to change
  // both.
  Invoke("LoadAllAds", 2.0f);
}

void AdsManagerCustom::LoadAllAds() {
  traceRequest("LoadAllAds");
  RequestBanner();
  LoadInterstitial1();
}

void AdsManagerCustom::RequestBanner() {
  traceRequest("RequestBanner");
  // The old banner is destroyed before it is replaced, so repeated requests do not pile up
  // banners.
  if (bannerView) bannerView->destroy();
  const std::string& unit = isTestMode ? currentSettings().testBannerUnit : bannerId;
  bannerView = world().ads().createBanner(unit, eng::AdSize::SmartBanner, adPosition);
  bannerView->loadAd();
}

void AdsManagerCustom::ShowBanner() {
  traceRequest("ShowBanner");
  if (bannerView) bannerView->show();
}

void AdsManagerCustom::HideBanner() {
  traceRequest("HideBanner");
  if (bannerView) bannerView->hide();
}

void AdsManagerCustom::LoadInterstitial1() {
  if (interstitial1) interstitial1->destroy();
  const std::string& unit = isTestMode ? currentSettings().testInterstitialUnit : interId1;
  interstitial1 = world().ads().createInterstitial(unit);
  interstitial1->load();
}

void AdsManagerCustom::ShowInterstitial1() {
  if (!interstitial1) {  // the first load has not been asked for yet
    world().trace().event("ad", {{"op", "ShowInterstitial1"}, {"shown", false}});
    return;
  }
  bool shown = false;
  if (interstitial1->isLoaded()) {
    interstitial1->show();
    // If show() does not use up the ad, isLoaded() stays true and the trace reports shown as
    // false.
    shown = !interstitial1->isLoaded();  // a shown ad is no longer loaded
  }
  world().trace().event("ad", {{"op", "ShowInterstitial1"}, {"shown", shown}});
  // Runs whether or not the ad was shown; an interstitial still loading is destroyed and its load
  // starts over.
  LoadInterstitial1();
}

}  // namespace rt
