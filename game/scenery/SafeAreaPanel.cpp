/*
 * Fits a panel to the safe area through its anchors, in Awake and on each change raised while it
 * is enabled.
 */
#include "game/scenery/SafeAreaPanel.h"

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

void SafeAreaPanel::RefreshPanel(const eng::Rect& r) {
  const eng::vec2 screen = world().screenSize();
  // Anchors are fractions of the screen: on 1000 by 2000 pixels, an area from (0, 100) to (1000,
  // 1900) gives (0, 0.05) and (1, 0.95).
  _rectTransform->setAnchors(r.min() / screen, r.max() / screen);
}

}  // namespace rt
