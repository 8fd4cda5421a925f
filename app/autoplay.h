#pragma once
// --autoplay MISSION: a built-in player that plays a mission from the title to the scene
// the mission leads to, as a child would: taps, holds and presses on the objects a child
// touches, through the world's pointer input only. It reads the scene to find where to
// touch and waits for things to appear; it never calls a script or sets a field.
//
// What it plays is a plan (autoplay_plan.h: the steps and their words), read from
// assets/autoplay/MISSION.plan; the steps run one after another, one pointer event at most a
// frame. A step that waits past its limit fails the run (failure()).
//
// Before any step: an advert card that waits for a grown-up (the window's, see
// engine/backend/sdl/ad_overlay.h) has the pointer, so the player first closes it as a
// grown-up would, by holding the card's close button until the card goes, and then goes on
// with the plan. A press of the plan's that was held when the card came up is let go first.
// The time spent on a card does not count against the step's limit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_plan.h"
#include "app/driver.h"

namespace rt::app {

class Autoplay : public Driver {
 public:
  explicit Autoplay(std::vector<AutoplayStep> plan) : plan_(std::move(plan)) {}
  void feed(eng::World& w, double frameClock) override;
  bool finished() const override { return step_ >= plan_.size() && !pressed_ && !advertPressed_; }
  bool endsRunWhenFinished() const override { return true; }
  double finishedAt() const override { return finishedAt_; }
  std::optional<std::string> takeShot() override;
  std::optional<std::string> failure() const override { return failure_; }

 private:
  void next(double clock);
  bool stepDone(eng::World& w, const AutoplayStep& s, double clock);
  bool act(eng::World& w, const step::Scene& s, double clock);
  bool act(eng::World& w, const step::Tap& s, double clock);
  bool act(eng::World& w, const step::Hold& s, double clock);
  bool act(eng::World& w, const step::HoldUntilGone& s, double clock);
  bool act(eng::World& w, const step::HoldEach& s, double clock);
  bool act(eng::World& w, const step::Drag& s, double clock);
  bool act(eng::World& w, const step::DragOver& s, double clock);
  bool act(eng::World& w, const step::Chase& s, double clock);
  bool act(eng::World& w, const step::Key& s, double clock);
  bool act(eng::World& w, const step::Wait& s, double clock);
  bool act(eng::World& w, const step::Shot& s, double clock);
  void press(eng::World& w, eng::vec2 at);
  void release(eng::World& w);
  // True while an advert card is up that waits for a player, after doing this frame's part
  // of closing it.
  bool closeAdvert(eng::World& w, double clock);

  std::vector<AutoplayStep> plan_;
  size_t step_ = 0;
  double stepStart_ = -1;   // frame clock when the step began (or its scene was first seen)
  double began_ = 0;        // frame clock when the step began, moved on by the time on cards
  double lastFed_ = -1;     // the clock of the last frame fed
  bool pressed_ = false;
  eng::vec2 pressAt_{0.0f};
  double pressedAt_ = 0;
  bool shotTaken_ = false;
  const eng::GameObject* lastGroup_ = nullptr;
  int groups_ = 0;
  bool settling_ = false;
  std::vector<eng::vec2> path_;  // DragOver: the points still ahead of the finger
  eng::vec2 dragFrom_{0.0f}, dragTo_{0.0f};  // Drag: the straight line
  bool dragging_ = false;                     // Drag: moves still to come before the release
  double lastMove_ = 0;
  double finishedAt_ = 0;
  std::optional<std::string> shot_;
  std::optional<std::string> failure_;
  bool tapping_ = false;        // Chase: the press is on a thief, not the gas
  bool advertPressed_ = false;  // holding the card's close button
  double advertPressedAt_ = 0;
  eng::vec2 advertAt_{0.0f};
};

// The player for `--autoplay VALUE` (a mission, or a plan file), or nullptr with every
// error of the plan in `errors` ("file:line: reason").
std::unique_ptr<Autoplay> loadAutoplay(const std::string& value, std::vector<std::string>& errors);

}  // namespace rt::app
