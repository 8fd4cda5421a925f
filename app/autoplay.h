#pragma once
// --autoplay MISSION: a built-in player that plays a mission from the title to the scene
// the mission leads to, as a child would: taps, holds and presses on the objects a child
// touches, through the world's pointer input only. It reads the scene to find where to
// touch and waits for things to appear; it never calls a script or sets a field.
//
// A plan is a list of steps (below), so another mission's player is one more plan in
// autoplay.cpp. Steps run one after another:
//   Scene     wait until the named scene is running, then `seconds` more
//   Tap       wait until the target is there, then tap it
//   HoldWhile wait until the target is there, press it and hold while it stays there
//   HoldEach  while objects with `tag` show on the screen: hold each for `seconds` in turn;
//             done when none is left
//   DragOver  while objects with `tag` are left to touch (active, showing on the screen, their
//             collider, if they have one, switched on): press the target, move the finger
//             through all of them, nearest first, at `speed` screen pixels a second (a child's
//             brisk rub), one move a frame, and let go; again until none is left. It waits for
//             the target to show (a tool that rolls in); done when none is left
//   Wait      `seconds` of the frame clock
//   Shot      ask for a picture of this frame, named `name`
//   Chase     hold the gas button `name` until it goes (the chase's scene ends); whenever an
//             object tagged `tag` shows in reach (active, its box on, in the middle of the
//             screen, clear of the pedals and the top corners), let go of the gas, tap it and
//             press the gas again
// Targets are written as in --input scripts (an object path, @Method, ...).
//
// Before any step: an advert card that waits for a grown-up (the window's, see
// engine/backend/sdl/ad_overlay.h) has the pointer, so the player first closes it as a
// grown-up would, by holding the card's close button until the card goes, and then goes on
// with the plan. A press of the plan's that was held when the card came up is let go first.
#include <optional>
#include <string>
#include <vector>

#include "app/driver.h"

namespace rt::app {

struct AutoplayStep {
  enum class Kind { Scene, Tap, HoldWhile, HoldEach, DragOver, Wait, Shot, Chase } kind = Kind::Wait;
  std::string name{};    // the scene, the target, the tag or the picture
  double seconds = 0;
  std::string shotName{};  // HoldWhile: a picture this far into the hold (`shotAfter`); HoldEach: a
                         // picture each time it turns to objects of another group
  double shotAfter = 0;
  std::string tag{};     // DragOver: what the drag passes over; Chase: what is tapped on the way
  double speed = 700;    // DragOver: screen pixels a second
};

// The plans by mission name; empty when there is none of that name.
const std::vector<AutoplayStep>* autoplayPlan(const std::string& mission);
// The missions that have a plan, for --help and errors.
std::string autoplayMissions();

class Autoplay : public Driver {
 public:
  explicit Autoplay(std::vector<AutoplayStep> plan) : plan_(std::move(plan)) {}
  void feed(eng::World& w, double frameClock) override;
  bool finished() const override { return step_ >= plan_.size() && !pressed_ && !advertPressed_; }
  bool endsRunWhenFinished() const override { return true; }
  double finishedAt() const override { return finishedAt_; }
  std::optional<std::string> takeShot() override;

 private:
  void next(double clock);
  bool stepDone(eng::World& w, const AutoplayStep& s, double clock);
  void press(eng::World& w, eng::vec2 at);
  void release(eng::World& w);
  // True while an advert card is up that waits for a player, after doing this frame's part
  // of closing it.
  bool closeAdvert(eng::World& w, double clock);
  bool dragOver(eng::World& w, const AutoplayStep& s, double clock);

  std::vector<AutoplayStep> plan_;
  size_t step_ = 0;
  double stepStart_ = -1;   // frame clock when the step began (or its scene was first seen)
  bool pressed_ = false;
  eng::vec2 pressAt_{0.0f};
  double pressedAt_ = 0;
  bool shotTaken_ = false;
  const eng::GameObject* holding_ = nullptr;
  const eng::GameObject* lastGroup_ = nullptr;
  int groups_ = 0;
  bool settling_ = false;
  std::vector<eng::vec2> path_;  // DragOver: the points still ahead of the finger
  double lastMove_ = 0;
  double finishedAt_ = 0;
  std::optional<std::string> shot_;
  bool tapping_ = false;        // Chase: the press is on a thief, not the gas
  bool advertPressed_ = false;  // holding the card's close button
  double advertPressedAt_ = 0;
  eng::vec2 advertAt_{0.0f};
};

}  // namespace rt::app
