#pragma once
// The input model: the primary pointer (mouse or first touch), the horizontal axis and the
// back key (Escape on a keyboard, a phone's back key). Backends queue raw events; the world
// reads them at the start of each frame.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class GameObject;

enum class PointerAction { Down, Up, Move };

struct PointerRawEvent {
  PointerAction action;
  vec2 position;  // screen pixels, origin bottom-left
};

// What a pointer handler is told.
struct PointerEventData {
  vec2 position;       // screen pixels now
  vec2 pressPosition;  // where the press began
  vec2 delta;          // movement since the previous event
  vec3 worldPosition;  // position on the main camera's plane z = 0
  Ref<GameObject> pointerPress;  // the object that took the press
};

class Input {
 public:
  // --- fed by the backend or a test ---
  void queuePointer(PointerAction a, vec2 screen) { queued_.push_back({a, screen}); }
  void setKey(bool left, bool down) { (left ? leftHeld_ : rightHeld_) = down; }
  // The back key went down or up. A press counts on the next frame, once, even when the key
  // is let go again before that frame begins; holding it down presses it once.
  void setBackKey(bool down) {
    if (down && !backHeld_) backQueued_ = true;
    backHeld_ = down;
  }
  // Something shown over the whole game (an advert card) may take the pointer: while a gate
  // is set, beginFrame offers it every queued event first, in order, and the events it takes
  // (returns true for) reach neither the scripts nor the UI. An empty gate takes nothing.
  using PointerGate = std::function<bool(const PointerRawEvent&)>;
  void setPointerGate(PointerGate gate) { gate_ = std::move(gate); }
  // The same for the back key: when it was pressed, beginFrame asks the gate, and a press it
  // takes (returns true for) never counts for the frame. An empty gate takes nothing.
  using BackKeyGate = std::function<bool()>;
  void setBackKeyGate(BackKeyGate gate) { backGate_ = std::move(gate); }

  // --- read by scripts ---
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  bool pointerHeld() const { return held_; }
  vec2 pointerPosition() const { return position_; }
  // "Horizontal": -1..1, eased towards the held keys (3 units a second, snapping to 0
  // when the direction reverses), like a joystick axis.
  float horizontal() const { return axis_; }
  float horizontalRaw() const { return static_cast<float>(rightHeld_) - static_cast<float>(leftHeld_); }
  // The back key was pressed since the frame before this one.
  bool backPressedThisFrame() const { return backPressed_; }
  bool multiTouchEnabled = true;

  // --- for the event system: this frame's pointer events in order ---
  const std::vector<PointerRawEvent>& frameEvents() const { return frame_; }

  // Start of a frame: takes the queued events. unscaledDt eases the axis.
  void beginFrame(float unscaledDt);

 private:
  std::vector<PointerRawEvent> queued_, frame_;
  PointerGate gate_;
  BackKeyGate backGate_;
  bool pressed_ = false, released_ = false, held_ = false;
  vec2 position_{0.0f};
  bool leftHeld_ = false, rightHeld_ = false;
  bool backHeld_ = false, backQueued_ = false, backPressed_ = false;
  float axis_ = 0;
};

}  // namespace eng
