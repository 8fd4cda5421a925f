#pragma once
// Fits its UI rectangle's anchors to the screen's safe area when it is created and whenever
// a SafeAreaDetection reports a change while the panel is enabled.
#include "engine/world/world.h"
#include "engine/render/geometry.h"
#include "engine/render/ui/rect_transform.h"

namespace rt {

class SafeAreaPanel : public eng::Script {
  RT_SCRIPT(SafeAreaPanel)
 private:
  eng::Ref<eng::RectTransform> _rectTransform;  // its own UI rectangle, taken on creation
  int listener_ = 0;                             // subscription to OnSafeAreaChanged, 0: none

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Anchors the panel to `r` (screen pixels) as fractions of the screen.
  void RefreshPanel(const eng::Rect& r);

  static void Describe(eng::ScriptTypeBuilder<SafeAreaPanel>& t);
};

}  // namespace rt
