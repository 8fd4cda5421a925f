#pragma once
// What plays into a running world in place of a child: a scripted input (--input) or the
// built-in player (--autoplay). Both go through the world's pointer and key input only.
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/input_player.h"
#include "engine/world/world.h"

namespace rt::app {

class Driver {
 public:
  virtual ~Driver() = default;
  // Feeds what it does on the frame about to run; `frameClock` is that frame's clock.
  virtual void feed(eng::World& w, double frameClock) = 0;
  virtual bool finished() const = 0;
  // A run that this driver plays ends soon after it has finished, in the window too (the
  // built-in player); a scripted input leaves the window open for whoever watches.
  virtual bool endsRunWhenFinished() const { return false; }
  // The frame clock of the frame that took the last event (0 before any).
  virtual double finishedAt() const = 0;
  // After a frame: the name of a picture the driver wants saved of that frame, once.
  virtual std::optional<std::string> takeShot() { return std::nullopt; }
  // Set once the driver cannot go on (the built-in player waited past a step's limit): the
  // run then ends at once with this message and exit code kDriverFailedExit.
  virtual std::optional<std::string> failure() const { return std::nullopt; }
};

// The exit code of a run whose driver failed.
constexpr int kDriverFailedExit = 3;

// After a frame's feed: true when the driver has failed, after writing its message to
// stderr and, as an error line of the log, to the trace.
bool driverFailed(const Driver* d, eng::World& w);

// --input: the scripted input player.
class ScriptDriver : public Driver {
 public:
  explicit ScriptDriver(eng::InputScript s) : player_(std::move(s)) {}
  void feed(eng::World& w, double frameClock) override { player_.feed(w, frameClock); }
  bool finished() const override { return player_.finished(); }
  double finishedAt() const override { return player_.finishedAt(); }

 private:
  eng::InputPlayer player_;
};

}  // namespace rt::app
