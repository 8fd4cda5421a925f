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
  // The frame clock of the frame that took the last event (0 before any).
  virtual double finishedAt() const = 0;
  // After a frame: the name of a picture the driver wants saved of that frame, once.
  virtual std::optional<std::string> takeShot() { return std::nullopt; }
};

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
