#pragma once
// A wash tool the child drags in the world (the foam sprayer, the brush), with its two hint
// objects. A press takes hold of it where the finger is, a drag moves it inside the tool's
// limits, and a release puts it back at once where it was taken. Known by flag and name:
// the foam sprayer (`isfoam`) shows its foam and sprays while held; a tool named "Brush"
// shows its first child and scrubs (its animator) while held; one named "Sprayer" shows its
// first child. Both named tools move only sideways, on the line y = 0.
//
// While held, the tool's own sound (`pressLoop`, when the scene gives one) plays on the
// sound manager's first loop; the release stops that loop, and so do the wash's phase ends.
#include "engine/audio/audio_clip.h"
#include "engine/world/world.h"

namespace rt {

class FuelDrag : public eng::Script {
  RT_SCRIPT(FuelDrag)
 private:
  eng::vec3 offset{0.0f};  // tool position minus pointer position at the press
 public:
  bool placed = false;     // finished: input and hint timers stop (set by the wash)
  bool isfoam = false;     // the foam sprayer
 private:
  eng::vec3 pos{0.0f};     // the tool's position at the press
 public:
  eng::Ref<eng::GameObject> indi1;  // hidden by a press, shown again 3 s after a release
  eng::Ref<eng::GameObject> indi2;  // shown for 2 s after a press (or SetIndi)
 private:
  bool Isclicked = false;  // the 2 s hint timer runs
  bool IsUp = false;       // the 3 s release timer runs
 public:
  float time = 0;          // seconds of the 2 s hint timer
  float time2 = 0;         // seconds of the 3 s release timer
  eng::ClipRef pressLoop;  // played on loop 1 while the tool is held; none: silent

  static constexpr float kHintSeconds = 2;
  static constexpr float kReleaseSeconds = 3;
  // Where the foam sprayer may go, and where the brush (and a "Sprayer") may go.
  static constexpr float kFoamMinX = -5, kFoamMaxX = 9, kFoamMinY = -4.5f, kFoamMaxY = 3.7f;
  static constexpr float kToolMinX = -8, kToolMaxX = 8.5f;

  void Update() override;
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;

  // Shows both hints and starts the 2 s hint timer (the brush as it arrives).
  void SetIndi();

  bool held() const { return held_; }
  eng::vec3 home() const { return pos; }

  static void Describe(eng::ScriptTypeBuilder<FuelDrag>& t);

 private:
  bool ignoring() const;
  eng::vec3 pointerWorld(const eng::PointerEventData& e) const;
  eng::GameObject& child(int i);
  void playChild(int i, bool on);
  bool named(const char* n) const { return gameObject().name == n; }

  bool held_ = false;  // pressed and not yet released
};

}  // namespace rt
