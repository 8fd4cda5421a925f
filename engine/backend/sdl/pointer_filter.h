#pragma once
// Mouse and touch as the game's one pointer. The game knows a single pointer (the mouse or
// the first finger); this turns the platform's events, already in screen points, into that
// pointer's presses, moves and releases.
//
// - A press starts with the mouse button or a finger while no press is in progress; until
//   it ends, every other button or finger is ignored.
// - Only the finger that started a press moves and releases it.
// - With multi-touch off, a finger can start a press only when no other finger is on the
//   screen (so a hand resting on the tablet blocks new presses); with it on, a new finger
//   may start one while other fingers rest, once the press before it has ended.
// - Moves between two other events are merged into the last one: the game sees at most one
//   move between a press and its release per batch of events.
// - cancel() ends a press in progress where it last was (the window lost the focus, so the
//   release may never come).
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/input.h"

namespace eng {

class PointerFilter {
 public:
  void mouseDown(vec2 screen);
  void mouseMove(vec2 screen);
  void mouseUp(vec2 screen);
  void fingerDown(int64_t finger, vec2 screen, bool multiTouch);
  void fingerMove(int64_t finger, vec2 screen);
  void fingerUp(int64_t finger, vec2 screen);
  void cancel();

  bool pressed() const { return source_ != Source::None; }
  // The events since the last call, in order.
  std::vector<PointerRawEvent> take();

 private:
  enum class Source { None, Mouse, Finger };
  void push(PointerAction a, vec2 p);

  Source source_ = Source::None;
  int64_t finger_ = 0;
  std::set<int64_t> fingersDown_;
  vec2 last_{0.0f};
  std::vector<PointerRawEvent> out_;
};

// The arrow keys and A/D as the two directions of the horizontal axis: a direction is held
// while either of its keys is.
struct DirectionKeys {
  bool leftArrow = false, a = false, rightArrow = false, d = false;
  bool left() const { return leftArrow || a; }
  bool right() const { return rightArrow || d; }
};

}  // namespace eng
