#pragma once
// A piece of rubbish in the sorting tray. Held, it grows a little, draws above the tray, and
// its ghost glides from its slot to its basket as a hint while the basket hand shows; let go
// anywhere but on its basket it flies back to its slot. A basket of its kind (a collider
// whose object bears the piece's tag) entering its trigger sorts it: it jumps into the
// basket and goes, and the tray (assembleCome on the main camera) closes up.
//
// Sorted once: a piece that is already sorted, or another piece of the same kind met on the
// way, is no basket, so nothing is counted twice.
#include "engine/world/world.h"
#include "engine/tween/tween.h"

namespace rt {

class trashDrags : public eng::Script {
  RT_SCRIPT(trashDrags)
 private:
  eng::vec3 offset{0.0f};  // piece position minus pointer position at the press
 public:
  bool placed = false;     // sorted: the pointer no longer moves it
 private:
  eng::vec3 pos{0.0f};     // world position at the press: its tray slot
 public:
  eng::Ref<eng::GameObject> EndPos;    // the basket the ghost glides to
  eng::vec3 curPos{0.0f};              // latest dragged position
  int index = 0;                       // place in assembleCome.items
  int collid = 0;                      // sorted count (on the piece named by assembleCome.trash)
  eng::Ref<eng::GameObject> baskHand;  // the hand at the basket while held

  // Where a dragged piece may go, in its parent's space.
  static constexpr float kMinX = 0.8f, kMaxX = 16, kMinY = 0.1f, kMaxY = 6.15f;

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  void forMove();
  void forCount() { ++collid; }

  // The tray moves the piece to a slot: a press on the way takes that slot as its own.
  void glideTo(eng::vec3 slot, float seconds);

  static void Describe(eng::ScriptTypeBuilder<trashDrags>& t);

 private:
  eng::GameObject* ghost();
  void setLayer(eng::GameObject& o, const char* layer);
  bool held_ = false;  // pressed and not yet let go
  eng::Tween homing_;  // the way back to its slot, or to a new slot
  eng::vec3 home_{0.0f};
};

}  // namespace rt
