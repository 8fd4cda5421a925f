// The built-in player's own gestures of a plan, frame by frame as the world gets them: a
// hold as long as its line says, a drag along its line to its end, a tap at a screen point,
// a key; and a step whose target never comes fails the run once its limit has passed.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;
using rt::app::Autoplay;

namespace {

struct Seen {
  PointerAction action;
  vec2 at;
  int frame;
};

// A 320 x 180 screen with a button over all of it, "Canvas/Game".
class GestureWorld {
 public:
  GestureWorld() {
    WorldConfig cfg;
    cfg.screenSize = {320, 180};
    world_ = std::make_unique<World>(std::move(cfg));
    world_->log().setQuiet(true);
    addCamera(*world_);
    Canvas& canvas = addCanvas(*world_);
    addButton(*world_, canvas.gameObject(), "Game", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    world_->runFrames(1);
  }

  // The frame loop of a run, for at most `frames` frames or until the player is done or fails.
  std::vector<Seen> play(Autoplay& player, int frames) {
    std::vector<Seen> seen;
    for (int i = 0; i < frames && !player.finished() && !player.failure(); ++i) {
      player.feed(*world_, world_->time().unscaledTime() + World::kHeadlessDt);
      world_->frame(World::kHeadlessDt);
      for (const PointerRawEvent& e : world_->input().frameEvents()) seen.push_back({e.action, e.position, i});
    }
    return seen;
  }

  World& world() { return *world_; }

 private:
  std::unique_ptr<World> world_;
};

Autoplay planOf(const std::string& text) {
  const rt::app::AutoplayPlanParse p = rt::app::parseAutoplayPlan(text, "g.plan");
  EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.errors[0].message());
  return Autoplay(p.steps);
}

}  // namespace

TEST(AutoplayGestures, HoldDragPointAndKeyAsTheirLinesSay) {
  GestureWorld g;
  Autoplay player = planOf(
      "hold Canvas/Game 0.5\n"
      "drag Canvas/Game to 0.75,0.5 over 0.25\n"
      "point 0.1 0.2\n"
      "key right down\n");
  const std::vector<Seen> seen = g.play(player, 200);
  EXPECT_TRUE(player.finished());
  ASSERT_GE(seen.size(), 6u);
  // The hold: down, and up 30 frames (0.5 s) later, both in the middle.
  EXPECT_EQ(seen[0].action, PointerAction::Down);
  expectNear(seen[0].at, {160, 90});
  EXPECT_EQ(seen[1].action, PointerAction::Up);
  EXPECT_EQ(seen[1].frame - seen[0].frame, 30);
  // The drag: down in the middle, a move a frame for 15 frames, the last at the end, then up there.
  EXPECT_EQ(seen[2].action, PointerAction::Down);
  size_t i = 3;
  float lastX = seen[2].at.x;
  for (; i < seen.size() && seen[i].action == PointerAction::Move; ++i) {
    EXPECT_EQ(seen[i].frame, seen[i - 1].frame + 1);
    EXPECT_GT(seen[i].at.x, lastX);
    lastX = seen[i].at.x;
  }
  EXPECT_EQ(i - 3, 15u);
  expectNear(seen[i - 1].at, {240, 90});
  ASSERT_LT(i + 2, seen.size());
  EXPECT_EQ(seen[i].action, PointerAction::Up);
  expectNear(seen[i].at, {240, 90});
  // The point: a tap where it says.
  EXPECT_EQ(seen[i + 1].action, PointerAction::Down);
  expectNear(seen[i + 1].at, {32, 36});
  EXPECT_EQ(seen[i + 2].action, PointerAction::Up);
  EXPECT_EQ(seen.size(), i + 3);
  EXPECT_EQ(g.world().input().horizontalRaw(), 1.0f);
}

TEST(AutoplayStepLimit, AStepThatWaitsPastItsLimitFailsTheRunNamingIt) {
  GestureWorld g;
  Autoplay player = planOf("tap Canvas/Game\ntap Canvas/Nothing within 1\n");
  const double start = g.world().time().unscaledTime();
  g.play(player, 55);
  EXPECT_FALSE(player.failure()) << "still within its second";
  g.play(player, 300);
  ASSERT_TRUE(player.failure());
  EXPECT_EQ(*player.failure(), "g.plan:2: the step waited more than 1 s for \"Canvas/Nothing\" to tap (its limit; "
                               "\"within SECONDS\" at the end of its line sets another)");
  // The tap's two frames, the frame the step begins on, its second, and the frame past it.
  EXPECT_NEAR(g.world().time().unscaledTime() - start, 1 + 4.0 / 60, 0.5 / 60) << "it fails when its second is up";
  EXPECT_FALSE(player.finished());
}
