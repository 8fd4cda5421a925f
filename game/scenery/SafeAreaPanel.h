#pragma once
// Fits its UI rectangle's anchors to the part of the screen the game's controls may use: the
// screen's safe area, less the advert banner's band while the ad manager keeps a banner on
// the screen (or on its way there), so that no tap on a control lands on the advert. It fits
// when it is created, whenever a SafeAreaDetection reports a change while the panel is
// enabled, and when the banner comes or goes.
#include "engine/world/world.h"
#include "engine/render/geometry.h"
#include "engine/render/ui/rect_transform.h"

namespace rt {

class SafeAreaPanel : public eng::Script {
  RT_SCRIPT(SafeAreaPanel)
 private:
  eng::Ref<eng::RectTransform> _rectTransform;  // its own UI rectangle, taken on creation
  int listener_ = 0;                             // subscription to OnSafeAreaChanged, 0: none
  eng::Rect safeArea_;                           // the safe area last fitted to
  eng::Rect fitted_;                             // what the panel covers, in screen pixels

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Anchors the panel to `r` (screen pixels) less the banner's band, as fractions of the
  // screen.
  void RefreshPanel(const eng::Rect& r);

  // `r` less the band of the screen the ad manager's banner takes, if it keeps one that is
  // not hidden: a band at the bottom raises r's lower edge, one at the top lowers its upper
  // edge. A band in the middle of the screen cannot be kept clear and is left alone.
  static eng::Rect clearOfBanner(const eng::Rect& r, eng::vec2 screen);

  const eng::Rect& fitted() const { return fitted_; }

  static void Describe(eng::ScriptTypeBuilder<SafeAreaPanel>& t);
};

}  // namespace rt
