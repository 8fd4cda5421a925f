#pragma once
// The built-in player's plans: text files in assets/autoplay, one a mission (house.plan is
// `--autoplay house`), written in the grammar of input scripts (engine/assets/input_script.h:
// words, double quotes, `#` comments, targets) without times: each line is one step, and a
// step begins when the one before it is done.
//
//   scene NAME [settle S]          wait until the scene NAME runs, then S seconds more
//   tap TARGET                     wait until the target is there, then tap it
//   point X Y                      a tap at a point of the screen (fractions 0..1)
//   hold TARGET SECONDS            wait until the target is there, press it for SECONDS
//   hold TARGET until-gone [shot NAME after S]
//                                  wait until the target is there, press it and hold while it
//                                  stays there; a picture NAME S seconds into the hold
//   hold-each TAG for S [shot NAME]
//                                  while objects tagged TAG show on the screen: hold each for
//                                  S seconds in turn, done when none is left; a picture
//                                  NAME1, NAME2, ... each time it turns to objects of another
//                                  group (another parent), once the camera rests there
//   drag TARGET to TARGET over S   press, one move a frame for S seconds, release
//   drag-over TAG with TARGET [speed PX]
//                                  while objects tagged TAG are left to touch (active, on the
//                                  screen, their collider, if any, on): press the target, move
//                                  the finger through all of them, nearest first, at PX screen
//                                  pixels a second (700: a child's brisk rub), and let go;
//                                  again until none is left
//   chase TAG gas TARGET [shot NAME after S]
//                                  hold the gas TARGET until it goes; whenever an object
//                                  tagged TAG shows in reach (active, its collider on, in the
//                                  middle of the screen, clear of the pedals), let go of the
//                                  gas, tap it and press the gas again; a picture NAME S
//                                  seconds into the chase
//   key left|right|escape down|up  an arrow key, or Escape (a phone's back key)
//   wait S                         S seconds of the frame clock
//   shot NAME                      a picture of this frame, named NAME
//   play PLAN                      the steps of PLAN.plan, beside this file, here
//
// Every step that waits for something (all but key, wait, shot and play) may take at most
// kDefaultStepLimit seconds of the frame clock from its start to its end, or what a
// `within S` at the end of its line says; a step that takes longer fails the run. A plan
// file is read with the limits of an input script (size, line length); a bad line is an
// error naming the file and the line.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/input_script.h"

namespace rt::app {

// How long a step may wait, unless its line says otherwise: longer than any wait of the
// shipped missions (the longest, the fire truck's drive, takes about 36 s), short enough that a
// mission made impossible ends its run within a minute or two.
constexpr double kDefaultStepLimit = 90;

namespace step {
struct Scene {
  std::string name;
  double settle = 0;
};
struct Tap {
  eng::InputTarget target;
};
struct Hold {
  eng::InputTarget target;
  double seconds = 0;
};
struct HoldUntilGone {
  eng::InputTarget target;
  std::string shot;  // empty: none
  double shotAfter = 0;
};
struct HoldEach {
  std::string tag;
  double seconds = 0;
  std::string shot;  // the pictures' name without their group's number; empty: none
};
struct Drag {
  eng::InputTarget from, to;
  double seconds = 0;
};
struct DragOver {
  std::string tag;
  eng::InputTarget tool;
  double speed = 700;  // screen pixels a second
};
struct Chase {
  std::string tag;
  eng::InputTarget gas;
  std::string shot;
  double shotAfter = 0;
};
struct Key {
  eng::InputKey key = eng::InputKey::Left;
  bool down = false;
};
struct Wait {
  double seconds = 0;
};
struct Shot {
  std::string name;
};
}  // namespace step

using StepAction = std::variant<step::Scene, step::Tap, step::Hold, step::HoldUntilGone, step::HoldEach, step::Drag,
                                step::DragOver, step::Chase, step::Key, step::Wait, step::Shot>;

struct AutoplayStep {
  StepAction action;
  std::string file;  // where the step is written, for the message when it fails
  int line = 0;
  double limit = kDefaultStepLimit;  // seconds; steps that do not wait never reach it
};

// True for the step kinds that wait for the game (and so have a limit).
bool waitsForTheGame(const StepAction& a);
// What a step waits for, for the message when it waits too long: "the scene \"Washing\"".
std::string whatItWaitsFor(const AutoplayStep& s);

struct AutoplayPlanParse {
  std::vector<AutoplayStep> steps;
  std::vector<eng::InputScriptError> errors;  // every bad line (of every plan it plays)
  bool ok() const { return errors.empty(); }
};

// Parses the text of a plan; `file` names it in errors, and `play` lines read the plans
// beside it.
AutoplayPlanParse parseAutoplayPlan(std::string_view text, const std::string& file);
// Reads and parses a plan file.
AutoplayPlanParse loadAutoplayPlan(const std::string& path);

// Where the plans are: assets/autoplay of the game's assets.
std::string autoplayPlanDir();
// The plan file that `--autoplay VALUE` plays: a file path when VALUE ends in ".plan",
// else the mission of that name in autoplayPlanDir(); empty when there is no such mission.
std::string autoplayPlanFile(const std::string& value);
// The missions that have a plan, in order, for --help and errors: "bank, house, ...".
std::string autoplayMissions();

}  // namespace rt::app
