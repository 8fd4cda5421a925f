#pragma once
// The two ways rescue-town draws: in its window, and offscreen for a headless screenshot.
#include <chrono>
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
class SdlWindow;
}  // namespace eng

namespace rt::app {

// The game in its window, started up to its first frame: the window with its renderer, the
// sound device, the OS services and the world in the options' start scene.
struct WindowedGame {
  std::unique_ptr<eng::SdlWindow> window;
  std::unique_ptr<eng::World> world;  // goes before the window, whose renderer it draws with
  eng::SdlRenderer* drawer = nullptr;  // owned by the world
  WindowedGame();
  WindowedGame(WindowedGame&&) noexcept;
  ~WindowedGame();
};

// Opens the window and starts the world in it. Nothing (`window` null) when it cannot: the
// reason is on stderr and `exitCode` says how to leave (1 without a display, 2 otherwise).
WindowedGame startWindowed(const Options& o, int& exitCode);

// Plays the game in its window, with sound, on a real clock (vsync, else paced to 60 frames a second)
// until the window closes, the game quits or the options' bound is reached; an input
// script, when given, plays into it. The built-in player ends the run 1 s after its last
// step (unless a bound is given) and, with --screenshot, saves its moments as a headless
// run does. Without a display: one line saying so and how to run
// headless, exit code 1.
int runWindowed(const Options& o, std::unique_ptr<Driver> player);

// A windowed run, one frame at a time: the desktop loop calls step() and pace() until
// step() says the run is over, then finish(); a browser calls step() once a frame.
class WindowedRun {
 public:
  WindowedRun(const Options& o, std::unique_ptr<Driver> player, WindowedGame game);
  ~WindowedRun();
  // Plays one frame; false (and no frame) once the run is over.
  bool step();
  // Waits out the rest of a frame when the window has no vsync.
  void pace() const;
  // Saves the screenshot and checks the trace: the run's exit code.
  int finish();
  eng::World& world() { return *game_.world; }

 private:
  bool paced() const;
  using Clock = std::chrono::steady_clock;
  Options o_;
  std::unique_ptr<Driver> player_;
  WindowedGame game_;
  Clock::time_point last_;
  long frame_ = 0;
  bool failed_ = false;
};

// Where a moment's picture goes: FILE-<moment>.png beside the screenshot FILE (without its
// .png).
std::string momentFile(const std::string& screenshot, const std::string& moment);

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
