/*
 * Takes the advert banner's band off the safe area and writes the rest to the UI rectangle as
 * anchors. Awake and the subscription made in OnEnable bring in a new area; LateUpdate works out
 * the last one again each frame, since nothing here is told when the banner changes.
 */
#include "game/scenery/SafeAreaPanel.h"

#include <algorithm>

#include "engine/platform/ad_sdk.h"
#include "game/ads/AdsManagerCustom.h"
#include "game/scenery/SafeAreaDetection.h"

namespace rt {

void SafeAreaPanel::Describe(eng::ScriptTypeBuilder<SafeAreaPanel>& t) {
  t.field("_rectTransform", &SafeAreaPanel::_rectTransform);
}

void SafeAreaPanel::Awake() {
  _rectTransform = gameObject().GetComponent<eng::RectTransform>();
  RefreshPanel(world().safeArea());
}

void SafeAreaPanel::OnEnable() {
  listener_ = SafeAreaDetection::OnSafeAreaChanged.add(*this, [this](const eng::Rect& r) {
    world().guard(*this, "RefreshPanel", [&] { RefreshPanel(r); });
  });
}

void SafeAreaPanel::OnDisable() {
  SafeAreaDetection::OnSafeAreaChanged.remove(listener_);
  listener_ = 0;
}

// The banner loads, hides or goes at times of the ad manager's choosing: the panel follows.
void SafeAreaPanel::LateUpdate() {
  if (clearOfBanner(safeArea_, world().screenSize()) != fitted_) RefreshPanel(safeArea_);
}

void SafeAreaPanel::RefreshPanel(const eng::Rect& r) {
  const eng::vec2 screen = world().screenSize();
  safeArea_ = r;
  fitted_ = clearOfBanner(r, screen);
  _rectTransform->setAnchors(fitted_.min() / screen, fitted_.max() / screen);
}

eng::Rect SafeAreaPanel::clearOfBanner(const eng::Rect& r, eng::vec2 screen) {
  const AdsManagerCustom* ads = AdsManagerCustom::Instance();
  const eng::BannerView* banner = ads ? ads->banner().get() : nullptr;
  // Loading counts as shown, so the controls do not jump when the advert arrives.
  if (!banner || banner->isDestroyed() || (banner->isLoaded() && !banner->isVisible())) return r;
  const eng::AdPosition at = banner->position();
  if (at == eng::AdPosition::Center) return r;
  const eng::BannerBand band = eng::smartBannerBand(at, screen.y);
  eng::vec2 lo = r.min(), hi = r.max();
  // The band's lower edge tells its side: on a screen 1080 high, a band at 0 of height 150 lifts
  // lo.y from 0 to 150, while one starting at 930 cuts hi.y from 1080 to 930.
  if (band.y <= 0)
    lo.y = std::max(lo.y, band.height);
  else
    hi.y = std::min(hi.y, band.y);
  // A band that covers the whole area leaves a height of 0, not a negative one.
  return eng::Rect::fromMinMax(lo, glm::max(lo, hi));
}

}  // namespace rt
