/*
 * Turns the input queued since the last frame into this frame's state. The gates filter first, so
 * what they take never reaches the flags or the position.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Input::beginFrame(float unscaledDt) {
  frame_.swap(queued_);
  queued_.clear();
  if (gate_) {
    size_t kept = 0;
    for (const PointerRawEvent& e : frame_)
      if (!gate_(e)) frame_[kept++] = e;
    frame_.resize(kept);
  }
  backPressed_ = backQueued_ && !(backGate_ && backGate_());
  backQueued_ = false;
  // held_ is kept, as it lasts across frames; a tap within one frame sets both flags and leaves it
  // false.
  pressed_ = released_ = false;
  for (const auto& e : frame_) {
    position_ = e.position;
    if (e.action == PointerAction::Down) {
      pressed_ = true;
      held_ = true;
    } else if (e.action == PointerAction::Up) {
      released_ = true;
      held_ = false;
    }
  }
  const float target = horizontalRaw();
  constexpr float kRate = 3.0f;
  if (target != 0 && axis_ != 0 && std::signbit(target) != std::signbit(axis_)) axis_ = 0;
  const float step = kRate * unscaledDt;
  if (axis_ < target)
    axis_ = std::min(target, axis_ + step);
  else if (axis_ > target)
    axis_ = std::max(target, axis_ - step);
}

}  // namespace eng
