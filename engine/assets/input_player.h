#pragma once
// Plays a parsed input script (input_script.h) into a world, frame by frame, through
// World::input() like a finger and a keyboard would.
//
// Call feed() just before each World::frame with the frame clock that frame will have. A
// command runs on the first frame whose clock is at or past its time, in file order. Pointer
// commands share one pointer: each takes at least its own frame, and one whose time comes
// while an earlier tap, hold or drag is still under way (or on a frame another pointer
// command already used) starts on the frame after; the commands written after it wait with
// it. Key commands need no pointer: while nothing waits before them, they run on their time
// even during a hold or drag.
//
//   tap    press on its frame, release on the next;
//   hold   press, release on the first later frame at or past the hold time;
//   drag   press at the start, then one move a frame along the straight line, reaching the
//          end when the drag time has passed, then the release on the next frame;
//   point  a tap at the screen point;
//   key    left and right hold the horizontal axis, escape presses the back key
//          (Input::setBackKey).
//
// Targets are looked up when their command starts, at the centre of where they show on the
// screen (eng::screenPointOf); a screen point is where it says. A target that is not there, or not active, is one error line
// in the log ("input line 7: no active target "@forHouse"") and the script goes on.
#include <string>

#include "engine/assets/input_script.h"
#include "engine/core/math.h"

namespace eng {

class WorldCore;
class GameObject;

// The active object a target names now, or nullptr with the reason in `why` (for the log).
GameObject* resolveInputTarget(WorldCore& w, const InputTarget& t, std::string* why = nullptr);

class InputPlayer {
 public:
  explicit InputPlayer(InputScript script);

  // Feeds what the commands do on the frame about to run; `frameClock` is the frame clock
  // that frame will have (Time::unscaledTime() after it begins).
  void feed(WorldCore& w, double frameClock);

  // Every command has run to its end.
  bool finished() const;
  // The frame clock of the frame that took the script's last event (0 before any).
  double finishedAt() const { return finishedAt_; }

 private:
  struct Gesture {
    enum class Kind { None, Release, Hold, Drag } kind = Kind::None;
    vec2 from{0.0f}, to{0.0f};
    double start = 0, seconds = 0;
    bool reachedEnd = false;  // a drag's last move is out; the release comes next
  };

  // Starts a command on this frame; false when its target is missing.
  bool start(WorldCore& w, const InputCommand& c, double clock);
  // Where target t of command c is on the screen now; false (logged) when it is missing.
  bool locate(WorldCore& w, const InputCommand& c, const InputTarget& t, vec2& at);
  void advanceGesture(WorldCore& w, double clock);
  void logMissing(WorldCore& w, const InputCommand& c, const InputTarget& t, const std::string& why);

  InputScript script_;
  size_t next_ = 0;
  Gesture gesture_;
  double finishedAt_ = 0;
};

}  // namespace eng
