#pragma once
// The two ways rescue-town draws: in its window, and offscreen for a headless screenshot.
#include <memory>
#include <optional>
#include <string>

#include "app/driver.h"
#include "app/options.h"
#include "engine/assets/input_player.h"
#include "engine/world/world.h"

namespace eng {
class OffscreenTarget;
class SdlRenderer;
}  // namespace eng

namespace rt::app {

// Plays the game in its window, with sound, on a real clock (vsync, else paced to 60 frames a second)
// until the window closes, the game quits or the options' bound is reached; an input
// script, when given, plays into it. Without a display: one line saying so and how to run
// headless, exit code 1.
int runWindowed(const Options& o, std::unique_ptr<Driver> player);

// --screenshot for a headless run. The world draws offscreen at its screen size, and only
// on the frame that will be saved: the last one the options' bound allows, else (a quit,
// an input script played out) the state the run ends in, drawn after the loop.
class HeadlessScreenshot {
 public:
  // Gives `cfg` an offscreen renderer when the options ask for a screenshot.
  HeadlessScreenshot(const Options& o, eng::WorldConfig& cfg);
  ~HeadlessScreenshot();
  // Before each frame: `last` when the bound makes it the run's last frame.
  void beforeFrame(bool last);
  // Writes the file; false with one line on stderr when it cannot.
  bool finish(eng::World& w);
  // Draws the world as it is now and saves it beside the screenshot file, as FILE-<name>.png
  // (FILE without its .png); nothing without --screenshot.
  bool saveMoment(eng::World& w, const std::string& name);

 private:
  std::string file_;
  std::unique_ptr<eng::OffscreenTarget> target_;  // outlives the world's renderer
  eng::SdlRenderer* renderer_ = nullptr;          // owned by the world
  bool lastDrawn_ = false;
};

}  // namespace rt::app
