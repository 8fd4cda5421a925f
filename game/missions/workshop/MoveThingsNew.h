#pragma once
// A drag item on the screen canvas (a part of the assembly, the soap bar and the water pump
// of the car wash). Held, it grows to `refSize`, draws above the other items and shows its
// slot outlines; it is placed as soon as it touches its slot (a collider bearing the slot's
// name) during the drag, and otherwise flies home when let go while the other items shake.
// In the car wash the soap foams the dirt spots it rubs over (tag "soap" -> "bubble") and
// the pump washes the foam off (tag "bubble"), each spot once; the last spot of a step
// tells the scene manager (GameManagerNew).
//
// In the wash the grid hand points at the spots of the step under way; each spot counted
// leaves its list. In the assembly it points at the items still to place: a placed item
// takes its own entry out of the list (its entry at `childIndex` only when the list does not
// hold it), so the list stays right whatever the order of the drags and misses. A placed
// item hides its `Shadows` too, as no drag end comes for it.
//
// The item takes part in trigger contacts: on start it gets a kinematic rigid body if it has
// none and a trigger box over the lower half of its rectangle if it has no collider; the
// collider is on only while it is dragged (an item tagged "dont" has it on from the start
// until its first drag ends).
//
// When the shower step ends the pump's drag is switched off while the finger may still be
// down, so its spray is stopped then, not at the release (which no longer reaches it).
//
// A press stops whatever tween still moves the item (the shake after another item's miss),
// so the item follows the finger from the first move.
//
// The other items shake where they rest. A drag item shaken again before its last shake has
// ended starts the new shake from the point the first one started from, so however many
// shakes overlap it comes to rest exactly at its home; pressed while it shakes, it takes that
// point, not the shaken one, as the home to fly back to. An item still flying home is not
// shaken: the flight ends at its home. Objects of `other` that are not drag items get a
// plain shake.
//
// A press while the item is still flying home stops the flight where it is and puts the item
// back in its place among its siblings at once; its home stays the one it was flying to, and
// let go without a drag it flies on home from there. A
// press while its slot is still squashing from the press before restores the slot's scale
// first, so quick taps never shrink the slot.
#include "engine/world/world.h"
#include "engine/tween/tween.h"

namespace eng {
class Canvas;
}

namespace rt {

class MoveThingsNew : public eng::Script {
  RT_SCRIPT(MoveThingsNew)
 public:
  eng::Ref<eng::GameObject> BringItOnFront;        // optional: held under it while dragged
  eng::List<eng::Ref<eng::GameObject>> Shadows;    // optional: shown while dragged
  eng::vec3 pos{0.0f};                             // world position at the last press: home
  float refSize = 1;                               // uniform scale while dragged
  eng::List<eng::Ref<eng::GameObject>> other;      // the other items, shaken after a miss
  eng::Ref<eng::GameObject> p;                     // effect copied to the slot on placement
  int childIndex = 0;                              // place among its parent's children
  eng::Ref<eng::GameObject> ToColideWith;          // optional: the slot
  eng::Ref<eng::GameObject> activeAfter;           // shown when placed (the fitted part)

  // Values the wash steps leave their counters at once done.
  static constexpr int kSoapDone = 122;
  static constexpr int kWaterDone = 17;

  void Awake() override;
  void Start() override;
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnBeginDrag(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  void OnEndDrag(const eng::PointerEventData& e) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  // The shower step is over (the last foam spot washed, by the pump or by its spray): the
  // sound, the pump's drag switched off, the counter back at 17, the manager told.
  static void showerDone(MoveThingsNew* pump);
  // A wash spot done for this step leaves the grid hand's list, so the hand points only at
  // spots still to do.
  static void forgetSpot(eng::GameObject& spot);

  static void Describe(eng::ScriptTypeBuilder<MoveThingsNew>& t);

 private:
  // Shakes this item where it rests (after another item's miss).
  void shakeAtRest();
  void placement(eng::Collider2D& other);
  void soapRule(eng::Collider2D& other);
  void waterRule(eng::Collider2D& other);
  void hideOwnHand();
  void setCollider(bool on);
  // The flight to `pos`; on arrival it goes back under `parent` at `childIndex`.
  void flyHome();

  eng::Ref<eng::Canvas> canvas;
  float preSize = 1;
  eng::Ref<eng::GameObject> parent;
  eng::Tween returning_;        // the flight home
  eng::Tween squash_;           // the slot's squash and its way back
  eng::Tween shake_;            // the shake after another item's miss
  eng::vec3 shakeRest_{0.0f};   // the local position the running shake started from
  eng::vec3 slotRest_{1.0f};    // the slot's scale before the squash began
  bool caught_ = false;         // pressed on its way home, no drag begun since
};

}  // namespace rt
