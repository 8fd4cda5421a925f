// The first thief, caught by a tap once the physics car has taken over: the card, the
// sounds, the shrink and jump into the car, the latch, and the gas button 0.6 s after.
#include <gtest/gtest.h>

#include "tests/game/missions/police/police_fixture.h"

using namespace rt;
using test::ChaseWorld;
using test::SoundOp;

namespace {

struct FirstThief : ::testing::Test, ChaseWorld {};

}  // namespace

TEST_F(FirstThief, ATapCatchesItAndTheDriveBeginsAfterItsJump) {
  toFirstThief();
  gw.clearTrace();
  test::press(gw.world(), test::screenPointOf(gw.world(), object("FirstThief")));
  EXPECT_EQ(gm.Count, 1);
  EXPECT_TRUE(filled(0));
  const std::vector<SoundOp> ops = gw.sounds();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0], (SoundOp{"effectSource", "PlayEffect", "win"}));
  EXPECT_EQ(ops[1], (SoundOp{"effectSource", "PlayEffect", "tapDino"}));
  EXPECT_EQ(ops[2].op, "PlayRandomVO");
  EXPECT_FALSE(shown("ThiefHand"));
  test::release(gw.world(), {0, 0});
  gw.seconds(0.1);
  EXPECT_NEAR(object("FirstThief").transform.localScale.x, 0.2f, 1e-4f);
  EXPECT_EQ(pref(keys::DinoTutorial), 0) << "written when the jump lands";
  gw.seconds(0.55);
  EXPECT_TRUE(shown("FirstThief"));
  EXPECT_FALSE(shown("CarParticles"));
  gw.seconds(0.1);  // 0.77 s: landed
  EXPECT_FALSE(shown("FirstThief"));
  EXPECT_EQ(object("FirstThief").transform.position(), dinoControl::kFirstThiefLanding);
  EXPECT_TRUE(object("CarReaction").GetComponent<eng::Animator>()->isInState("policeCar"));
  EXPECT_TRUE(shown("CarParticles"));
  EXPECT_EQ(pref(keys::DinoTutorial), 1);
  EXPECT_FALSE(shown("BackImage"));
  gw.seconds(0.5);
  EXPECT_FALSE(shown("Gas"));
  gw.seconds(0.15);
  for (const char* o : {"Gas", "Brake", "DistanceBar"}) EXPECT_TRUE(shown(o)) << o;
  EXPECT_EQ(gm.Count, 1);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// Before the hand-over the thief is hidden; afterwards a press beside it, or on its
// landing place after the catch, catches nothing.
TEST_F(FirstThief, PressesBesideItOrWhileItIsHiddenDoNothing) {
  open();
  chase().forCutScene();
  gw.seconds(1);
  const eng::vec3 at = object("FirstThief").transform.position();
  test::tapWorld(gw.world(), at);
  gw.seconds(test::kToCarMove + test::kHandOver + 1);
  test::tapWorld(gw.world(), at + eng::vec3(1.2f, 0, 0));
  test::tapWorld(gw.world(), at + eng::vec3(0, 1.5f, 0));
  EXPECT_EQ(gm.Count, 0);
  EXPECT_TRUE(shown("ThiefHand"));
  tapFirstThief();
  gw.seconds(1.5);
  test::tapWorld(gw.world(), dinoControl::kFirstThiefLanding);
  test::tapWorld(gw.world(), at);
  EXPECT_EQ(gm.Count, 1);
  EXPECT_FALSE(filled(1));
}

// The catch jump takes 0.7 s and the latch in the preference store is written only when it
// lands: a child who presses again while the thief is still under the finger gets the same
// thief, one card.
TEST_F(FirstThief, ASecondPressDuringTheCatchJumpCountsNothing) {
  toFirstThief();
  tapFirstThief();
  gw.seconds(0.05);
  ASSERT_EQ(pref(keys::DinoTutorial), 0);
  tapFirstThief();
  gw.seconds(0.05);
  tapFirstThief();
  EXPECT_EQ(gm.Count, 1);
  EXPECT_TRUE(filled(0));
  EXPECT_FALSE(filled(1));
  EXPECT_EQ(count("tapDino"), 1);
  gw.seconds(1.5);
  EXPECT_EQ(gm.Count, 1);
  EXPECT_EQ(pref(keys::DinoTutorial), 1);
}
