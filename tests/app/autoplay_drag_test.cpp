// The built-in player's drag: it presses a tool, rubs it over every object of a tag still to
// touch at a child's pace, one move a frame, and lets go; again until none is left. On the
// shipped car wash it foams every spot with the soap and washes them with the pump, and the
// wash ends in the title.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "game/core/Scenes.h"
#include "tests/support/game_world.h"

using rt::app::Autoplay;

TEST(AutoplayDrag, RubsTheSoapAndThePumpOverTheSpotsToTheTitle) {
  rt::test::GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(rt::scene::Washing.index));
  constexpr double kSpeed = 700;
  const rt::app::AutoplayPlanParse plan = rt::app::parseAutoplayPlan(
      "scene Washing settle 0.5\n"
      "drag-over soap with Canvas/Sabun speed 700\n"
      "drag-over bubble with Canvas/WaterPump speed 700\n"
      "scene MainMenu settle 0.5\n",
      "wash.plan");
  ASSERT_TRUE(plan.ok());
  Autoplay player(plan.steps);
  int presses = 0, moves = 0, releases = 0;
  float longestMove = 0;
  eng::vec2 last{0.0f};
  for (int i = 0; i < 60 * 90 && !player.finished(); ++i) {
    player.feed(gw.world(), gw->time().unscaledTime() + eng::World::kHeadlessDt);
    gw.frames(1);
    for (const eng::PointerRawEvent& e : gw->input().frameEvents()) {
      if (e.action == eng::PointerAction::Down) ++presses;
      if (e.action == eng::PointerAction::Up) ++releases;
      if (e.action == eng::PointerAction::Move) {
        ++moves;
        longestMove = std::max(longestMove, glm::length(e.position - last));
      }
      last = e.position;
    }
  }
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(gw->activeScene().name, rt::scene::MainMenu.name);
  EXPECT_TRUE(gw->log().contains("CompleteSoap"));
  EXPECT_TRUE(gw->log().contains("Completewater"));
  EXPECT_GE(presses, 2) << "the soap and the pump";
  EXPECT_EQ(presses, releases) << "every press let go";
  EXPECT_GT(moves, 60) << "a rub of many small moves";
  EXPECT_LE(longestMove, kSpeed / 60 + 1) << "a child's pace: never faster than the step's speed";
  EXPECT_EQ(gw->log().errorCount(), 0);
}
