#pragma once
// Pointer dispatch and UI layout. The world's frame calls process() at step 4 and layout()
// just before drawing (step 9); a scene load calls layout() once its objects are built.
// The layout itself is ui_layout.h: the world reports UI components and re-parents here.
//
// process(): first the layout, then each of this frame's pointer events in order.
//   press    the topmost hit (see raycaster.h) takes the press: for a UI element the nearest
//            object up its parent chain with a Button, a Slider or a script; for a collider
//            its own object. Its scripts get OnPointerDown, its button onPress, and its
//            slider takes the value under the pointer.
//   move     while pressed: a slider follows the pointer; once the pointer is more than
//            dragThreshold pixels from where the press began the drag begins (OnBeginDrag,
//            then OnDrag on the same move) and every later move is an OnDrag.
//   release  a release away from the last position is a move there first. Then OnPointerUp
//            and the button's onRelease; OnPointerClick and the button's onClick when the
//            release lands on the pressed object again (the same handler under the pointer);
//            then OnEndDrag if a drag began.
// Receivers on the object run in component order; scripts only when enabled, each behind
// World::guard. An object destroyed or deactivated while pressed gets nothing more for that
// press.
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/render/ui/ui_layout.h"

namespace eng {
class WorldCore;
class GameObject;
class Component;
namespace ui {

class EventSystem {
 public:
  explicit EventSystem(WorldCore& w) : world_(w) {}

  void process();
  // Fits every root canvas to its camera and brings every UI element in line with its
  // parent's rectangle. Safe to call at any time; cheap when no rectangle changed.
  void layout() { layout_.layout(); }
  const UiLayout& uiLayout() const { return layout_; }

  // The world's reports of what the layout depends on.
  void onComponentAdded(Component& c) { layout_.componentAdded(c); }
  void onComponentRemoving(const Component& c) { layout_.componentRemoving(c); }
  void onReparented(const GameObject& obj) { layout_.reparented(obj); }

  float dragThreshold = 10;  // screen pixels

  // The object holding the current press, or nullptr.
  GameObject* pressedObject() const;
  bool dragging() const { return dragging_; }

 private:
  enum class Kind { Down, Up, BeginDrag, Drag, EndDrag, Click };

  void down(vec2 pos);
  void move(vec2 pos);
  void up(vec2 pos);
  // Delivers one kind of event to the pressed object; false when the object was lost.
  bool deliver(Kind k, vec2 pos, vec2 delta);
  bool pressLive();
  void endPress();
  PointerEventData dataFor(vec2 pos, vec2 delta) const;

  WorldCore& world_;
  UiLayout layout_;
  bool held_ = false;  // a press is in progress (it may have no receiver)
  Ref<GameObject> pressed_;
  bool dragging_ = false;
  vec2 pressPos_{0.0f}, lastPos_{0.0f};
};

}  // namespace ui
}  // namespace eng
