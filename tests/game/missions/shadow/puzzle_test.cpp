// The shadow puzzle's scene script on the small scene: it binds every piece's SetPosition at
// start and says what to do; each piece placed is cheered once; the last one starts the
// celebration and the way back to the hub, which leaves once, whichever way is taken, and
// takes nothing of the puzzle along.
#include <gtest/gtest.h>

#include "tests/game/missions/shadow/shadow_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

struct ShadowEnd : ::testing::Test {
  ShadowScene s;
  ShadowPuzzle& puzzle() { return *s.at("s").GetComponent<ShadowPuzzle>(); }
  void place(const std::string& name, eng::vec3 outline) {
    drag(s.w(), s.screenOf(name), s.screen(outline), 0.4f);
    s.gw.frames(3);
    ASSERT_TRUE(s.drag(name).placed) << name;
  }
  int hubLoads() { return s.loadsOf(scene::ModeSelection.index); }
};

}  // namespace

TEST_F(ShadowEnd, StartBindsEveryPieceAndSaysWhatToDoOnce) {
  for (const char* name : {"Wheel", "Door"}) {
    EXPECT_TRUE(s.drag(name).IsUp) << name;
    EXPECT_NEAR(s.drag(name).time2, 2.5f, 0.05f) << name;
  }
  EXPECT_FALSE(s.at("HomeButton").activeSelf());
  EXPECT_FALSE(s.at("Truck/Lights").activeSelf());
  s.gw.seconds(3);
  EXPECT_EQ(s.said("sayStart"), 1);
}

TEST_F(ShadowEnd, EachPieceIsCheeredAndTheLastCelebratesThenLeadsToTheHubOnce) {
  place("Wheel", kWheelOutline);
  EXPECT_EQ(puzzle().placedCount, 1);
  int cheers = 0;
  for (const SoundOp& op : s.gw.sounds()) cheers += op.op == "PlayEffectRandom";
  EXPECT_EQ(cheers, 1);
  EXPECT_FALSE(puzzle().done);
  place("Door", kDoorOutline);
  EXPECT_EQ(puzzle().placedCount, 2);
  EXPECT_TRUE(puzzle().done);
  cheers = 0;
  for (const SoundOp& op : s.gw.sounds()) cheers += op.op == "PlayEffectRandom";
  EXPECT_EQ(cheers, 1) << "the last piece gets the celebration instead";
  EXPECT_EQ(s.sounds("PlayEffect3", "winLevel"), 0);
  s.gw.seconds(0.7);
  EXPECT_EQ(s.sounds("PlayEffect3", "winLevel"), 1);
  EXPECT_EQ(s.said("sayDone"), 1);
  EXPECT_TRUE(s.at("HomeButton").activeSelf());
  EXPECT_TRUE(s.at("Truck/Lights").activeSelf());
  // The truck hops with its pieces on it.
  s.gw.seconds(0.3);
  const float lift = s.at("Truck").transform.position().y;
  EXPECT_GT(lift, 0.05f);
  EXPECT_NEAR(s.piece("Wheel").transform.position().y, kWheelOutline.y + lift, 1e-3f);
  EXPECT_NEAR(s.piece("Door").transform.position().y, kDoorOutline.y + lift, 1e-3f);
  s.gw.seconds(2);
  EXPECT_NEAR(s.at("Truck").transform.position().y, 0, 1e-3f) << "back on the floor";
  EXPECT_EQ(hubLoads(), 0);
  s.gw.seconds(3);
  EXPECT_EQ(hubLoads(), 1);
  EXPECT_EQ(s.gw->log().errorCount(), 0);
}

// The home button's click and the end's own delay in the same moment, the back at any
// moment: one load, and every tween stopped (a tween that outlives scenes shows it).
TEST_F(ShadowEnd, EveryWayOutLeavesOnceAndStopsTheTweens) {
  eng::Tween survivor = persistentTween(s.w());
  drag(s.w(), s.screenOf("Wheel"), s.screen({0, -2, 0}), 0.3f);  // now sliding home
  puzzle().forHome();
  puzzle().forHome();
  EXPECT_FALSE(survivor.IsActive());
  s.gw.frames(2);
  EXPECT_EQ(hubLoads(), 1);
  EXPECT_EQ(s.sounds("PlayEffect2", "buttonClicked"), 1);
}
