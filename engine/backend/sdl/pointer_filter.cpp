/*
 * Reduces mouse and touch events to one stream of presses: source_ records who owns the current
 * press, and events from others are dropped. Results gather in out_ until take() hands them over.
 */
#include "engine/backend/sdl/pointer_filter.h"

namespace eng {

void PointerFilter::push(PointerAction a, vec2 p) {
  last_ = p;
  // Only neighbouring moves merge, so Down, Move, Move, Up becomes Down, Move, Up with the later
  // position.
  if (a == PointerAction::Move && !out_.empty() && out_.back().action == PointerAction::Move) {
    out_.back().position = p;
    return;
  }
  out_.push_back({a, p});
}

void PointerFilter::mouseDown(vec2 p) {
  if (source_ != Source::None) return;
  source_ = Source::Mouse;
  push(PointerAction::Down, p);
}

void PointerFilter::mouseMove(vec2 p) {
  if (source_ == Source::Mouse) push(PointerAction::Move, p);
}

void PointerFilter::mouseUp(vec2 p) {
  if (source_ != Source::Mouse) return;
  source_ = Source::None;
  push(PointerAction::Up, p);
}

void PointerFilter::fingerDown(int64_t finger, vec2 p, bool multiTouch) {
  // Read before the insert, which would count this finger itself. Ignored fingers are recorded
  // too, as they still block single-touch presses.
  const bool alone = fingersDown_.empty();
  fingersDown_.insert(finger);
  if (source_ != Source::None || (!multiTouch && !alone)) return;
  source_ = Source::Finger;
  finger_ = finger;
  push(PointerAction::Down, p);
}

void PointerFilter::fingerMove(int64_t finger, vec2 p) {
  if (source_ == Source::Finger && finger == finger_) push(PointerAction::Move, p);
}

void PointerFilter::fingerUp(int64_t finger, vec2 p) {
  fingersDown_.erase(finger);
  if (source_ != Source::Finger || finger != finger_) return;
  source_ = Source::None;
  push(PointerAction::Up, p);
}

void PointerFilter::cancel() {
  fingersDown_.clear();
  if (source_ == Source::None) return;
  source_ = Source::None;
  push(PointerAction::Up, last_);
}

std::vector<PointerRawEvent> PointerFilter::take() {
  std::vector<PointerRawEvent> events;
  events.swap(out_);
  return events;
}

}  // namespace eng
