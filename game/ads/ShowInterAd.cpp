/*
 * Requests an interstitial through AdsManagerCustom one second after Start, and swaps the parent
 * object for the listed ones when EndAnim runs.
 */
#include "game/ads/ShowInterAd.h"

#include "game/ads/AdsManagerCustom.h"

namespace rt {

void ShowInterAd::Describe(eng::ScriptTypeBuilder<ShowInterAd>& t) {
  t.field("IsGamePlay", &ShowInterAd::IsGamePlay);
  t.field("on", &ShowInterAd::on);
  t.method("ShowInterstitial", &ShowInterAd::ShowInterstitial);
  t.method("EndAnim", &ShowInterAd::EndAnim);
}

void ShowInterAd::Start() { Invoke("ShowInterstitial", 1.0f); }

void ShowInterAd::ShowInterstitial() {
  if (!IsGamePlay) AdsManagerCustom::RequestInterstitial();
}

void ShowInterAd::EndAnim() {
  eng::Transform* parent = transform().parent();
  // Checked before anything changes, so a missing parent leaves the listed objects as they were.
  if (!parent) throw eng::MissingReference("the object " + gameObject().name + " has no parent to hide");
  parent->gameObject().SetActive(false);
  for (const auto& o : on) o->SetActive(true);
}

}  // namespace rt
