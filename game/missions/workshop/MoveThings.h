#pragma once
// The older drag item: no slot, no placement; it flies home (or to its parent) 0.5 s after
// every release, shows its hint 2 s after it was let go, and knows a few tools by name: the
// showers ("shower", "shower1") show their water while held, the "Trimmer" buzzes (animator
// trigger "on"), the "NeedleP" sprays from its first child, a "Player" piece of the
// "PlayerPanel" opens its panel ("opn"), and in the "Spa" scene an item hides its first child
// while held.
#include "engine/world/world.h"
#include "engine/audio/audio_clip.h"

namespace eng {
class Canvas;
}

namespace rt {

class MoveThings : public eng::Script {
  RT_SCRIPT(MoveThings)
 public:
  eng::Ref<eng::GameObject> BringItOnFront;      // optional: held under it while dragged
  eng::List<eng::Ref<eng::GameObject>> Shadows;  // optional: shown while dragged
  eng::Ref<eng::GameObject> Parent;              // the parent on start
  eng::vec3 pos{0.0f};                           // home, taken on start
  bool SavePosRealtiveParent = false;            // home is the parent's position
  eng::ClipRef PopBG;                            // played on "BgS" on start
  eng::Ref<eng::GameObject> indication;          // the item's hint
  bool picked = false;

  static constexpr float kHintDelay = 2;
  static constexpr float kNudge = 100;  // canvas units to the left on a press

  void Awake() override;
  void Start() override;
  void StartIndication();
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnBeginDrag(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnEndDrag(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;

  static void Describe(eng::ScriptTypeBuilder<MoveThings>& t);

 private:
  bool isShower() const;
  bool inSpa() const;
  void enableCollider();

  eng::Ref<eng::Canvas> canvas;
};

}  // namespace rt
