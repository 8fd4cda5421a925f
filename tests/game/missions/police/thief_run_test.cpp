// A thief running on the chase road: it faces the way it runs, reaches its stop at its
// speed, pauses one time in two after every second run, makes one run a frame at most when
// its runs have no length, and jumps two units up unless it is caught.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/game/missions/police/police_fixture.h"

using namespace rt;
using test::ChaseWorld;
using test::RoadThief;

namespace {

struct ThiefRun : ::testing::Test, ChaseWorld {};

bool facing(const eng::GameObject& o, float yDegrees) {
  const eng::quat want(glm::radians(eng::vec3(0, yDegrees, 0)));
  return std::abs(glm::dot(o.transform.rotation(), want)) > 0.9999f;
}

eng::Animator& animatorOf(const eng::GameObject& o) { return *o.GetComponent<eng::Animator>(); }

}  // namespace

TEST_F(ThiefRun, FacesItsNextStopAndReachesItAtItsSpeed) {
  struct Case {
    float stop;
    float facingY;
  };
  for (const Case c : {Case{-4, 180}, Case{4, 0}}) {
    SCOPED_TRACE(c.stop);
    ChaseWorld w;
    w.open();
    RoadThief t = test::addRoadThief(w.gw.world(), "Thief", 0, {c.stop}, 4);
    w.gw.frames(1);
    w.gw.seconds(0.15);
    EXPECT_TRUE(facing(*t.runner, c.facingY));
    EXPECT_NE(t.runner->transform.position().x, c.stop);
    w.gw.seconds(1 - 0.15 - 0.05);
    EXPECT_NE(t.runner->transform.position().x, c.stop) << "4 units at 4 a second";
    w.gw.seconds(0.1);
    EXPECT_FLOAT_EQ(t.runner->transform.position().x, c.stop);
  }
}

// With its one stop under its feet every run has no length: the tween engine starts a
// tween made by a completion on the next frame, so the runs go one a frame and a frame
// always ends. After every second run the thief pauses with probability one half: then for
// 2 s it stands in "thiefIdle" and makes no run, and walks on in "tWalk".
TEST_F(ThiefRun, ASingleStopMakesOneRunAFrameAndPausesOneTimeInTwoAfterEverySecondRun) {
  open();
  RoadThief t = test::addRoadThief(gw.world(), "Thief", 0, {0});
  int decisions = 0, pauses = 0;
  int last = t.run->count;
  for (int frame = 0; frame < 6000 && decisions < 40; ++frame) {
    gw.frames(1);
    const int now = t.run->count;
    if (now == last) continue;
    ASSERT_TRUE(now == last + 1 || (last == 1 && now == 0)) << "one run a frame at most";
    last = now;
    if (now != 0) continue;
    ++decisions;
    if (!t.run->IsInvoking("forDinoReset")) continue;
    ++pauses;
    EXPECT_TRUE(animatorOf(*t.runner).isInState("thiefIdle"));
    gw.seconds(1.95);
    EXPECT_EQ(t.run->count, 0) << "no run while paused";
    EXPECT_TRUE(animatorOf(*t.runner).isInState("thiefIdle"));
    while (t.run->IsInvoking("forDinoReset")) gw.frames(1);
    EXPECT_TRUE(animatorOf(*t.runner).isInState("tWalk"));
    EXPECT_EQ(t.run->count, 1) << "the first run after the pause is done in its frame";
    last = 1;
  }
  EXPECT_EQ(decisions, 40);
  EXPECT_GT(pauses, decisions / 4);
  EXPECT_LT(pauses, decisions * 3 / 4);
  EXPECT_LT(gw->tweens().activeCount(), 20u);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST_F(ThiefRun, AJumpLandsTwoUnitsHigherAndRunsOn) {
  open();
  RoadThief t = test::addRoadThief(gw.world(), "Thief", 0, {6}, 2);
  gw.seconds(0.5);
  const float y0 = t.runner->transform.localPosition.y;
  t.run->forDinoJump();
  EXPECT_FALSE(animatorOf(*t.runner).enabled());
  gw.seconds(0.5);
  EXPECT_GT(t.runner->transform.localPosition.y, y0 + 2);
  gw.seconds(0.52);
  EXPECT_FLOAT_EQ(t.runner->transform.localPosition.y, y0 + 2);
  EXPECT_TRUE(animatorOf(*t.runner).enabled());
  const float x = t.runner->transform.position().x;
  gw.seconds(0.3);
  EXPECT_GT(t.runner->transform.position().x, x) << "running on after the landing";
}

TEST_F(ThiefRun, ACaughtThiefDoesNotJump) {
  toDriving();
  RoadThief t = test::addRoadThief(gw.world(), "Thief", 3, {3});
  gw.frames(2);
  test::tapObject(gw.world(), *t.runner);
  ASSERT_TRUE(t.run->Collided);
  const eng::vec3 at = t.runner->transform.localPosition;
  const size_t tweens = gw->tweens().activeCount();
  t.run->forDinoJump();
  EXPECT_EQ(gw->tweens().activeCount(), tweens);
  gw.seconds(1.1);
  EXPECT_EQ(t.runner->transform.localPosition.y, at.y);
  EXPECT_FALSE(animatorOf(*t.runner).enabled());
}

// A jump in the middle of a run: the thief goes straight up and down where it took off and
// runs on from there, without a jump in its x at the landing or later, and with one run at
// a time (the one the landing starts), so it never flickers between two runs.
TEST_F(ThiefRun, AJumpMidRunTakesOverTheRunWithoutJerks) {
  open();
  RoadThief t = test::addRoadThief(gw.world(), "Thief", 0, {-8, 8}, 2);
  gw.seconds(0.7);
  const float x0 = t.runner->transform.position().x;
  t.run->forDinoJump();
  // Out-quadratic runs start at twice their mean speed: that is the fastest step.
  const float maxStep = 2 * 2 * static_cast<float>(test::kChaseFrame) * 1.05f + 1e-4f;
  float last = x0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    gw.frames(1);
    const float x = t.runner->transform.position().x;
    ASSERT_LE(std::abs(x - last), maxStep) << "frame " << frame;
    if (frame == 58) {
      EXPECT_NEAR(x, x0, 1e-3f) << "in the air, where it took off";
    }
    last = x;
  }
}
