// RopeBridge: a chain of points hung from StartPoint, simulated every physics step (a pull
// downwards, then 50 passes that restore the rest length between neighbours with both ends
// pinned) and drawn through the line renderer on its own object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scenery/RopeBridge.h"
#include "game/scenery/SmoothFollow2D.h"
#include "engine/render/camera.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

struct Rope {
  RopeBridge* rope = nullptr;
  eng::LineRenderer* line = nullptr;
  eng::GameObject* start = nullptr;
  eng::GameObject* end = nullptr;

  Rope(eng::World& w, eng::vec3 from, eng::vec3 to, int points = 35, float segLen = 0.25f) {
    w.build([&] {
      start = &w.createObject("Start");
      start->transform.setPosition(from);
      end = &w.createObject("End");
      end->transform.setPosition(to);
      eng::GameObject& o = w.createObject("Rope");
      line = &o.AddComponent<eng::LineRenderer>();
      rope = &o.AddComponent<RopeBridge>();
      rope->StartPoint = start->ref();
      rope->EndPoint = end->ref();
      rope->segmentLength = points;
      rope->ropeSegLen = segLen;
    });
  }
  const eng::List<RopeSegment>& seg() const { return rope->ropeSegments; }
  eng::vec2 at(int i) const { return seg()[i].posNow; }
  float gap(int i) const { return glm::distance(at(i), at(i + 1)); }
};

// Runs frames until at least n physics steps have run (0.02 s of game time each).
void physicsSteps(GameWorld& gw, int n) { gw.seconds(n * eng::Time::kFixedDeltaTime + 1e-4); }

}  // namespace

TEST(RopeBridge, StartsHangingStraightDownFromTheStartPoint) {
  struct Case {
    int points;
    float segLen;
  };
  for (const Case c : {Case{35, 0.25f}, Case{4, 1.5f}, Case{2, 0.1f}}) {
    SCOPED_TRACE(testing::Message() << c.points << " points " << c.segLen << " apart");
    GameWorld gw;
    // The end is elsewhere: the chain starts from StartPoint alone.
    Rope r(gw.world(), {2, 3, 5}, {6, 0, 0}, c.points, c.segLen);
    r.rope->Start();
    ASSERT_EQ(r.seg().count(), c.points);
    for (int i = 0; i < c.points; ++i) {
      EXPECT_NEAR(r.at(i).x, 2, 1e-6f) << i;
      EXPECT_NEAR(r.at(i).y, 3 - i * c.segLen, 1e-5f) << i;
      EXPECT_EQ(r.seg()[i].posOld, r.seg()[i].posNow) << "at rest";
    }
    EXPECT_EQ(r.rope->lineRenderer.get(), r.line) << "its own line renderer";
  }
}

TEST(RopeBridge, DrawsOnePointPerSegmentAtDepthZeroWithItsWidth) {
  GameWorld gw;
  Rope r(gw.world(), {0, 0, 3}, {1, -2, 3}, 12);
  r.rope->lineWidth = 0.3f;
  physicsSteps(gw, 5);
  ASSERT_EQ(r.line->positionCount(), 12);
  EXPECT_FLOAT_EQ(r.line->startWidth, 0.3f);
  EXPECT_FLOAT_EQ(r.line->endWidth, 0.3f);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(r.line->GetPosition(i), eng::vec3(r.at(i), 0)) << i;
}

TEST(RopeBridge, TheFirstPointFollowsTheStartPointExactly) {
  GameWorld gw;
  Rope r(gw.world(), {0, 0, 0}, {2, -1, 0});
  for (const eng::vec3 p : {eng::vec3(0, 0, 0), eng::vec3(1, 0.5f, 0), eng::vec3(-2, 1, 4)}) {
    r.start->transform.setPosition(p);
    physicsSteps(gw, 10);
    EXPECT_EQ(r.at(0), eng::vec2(p)) << "pinned";
    EXPECT_EQ(r.line->GetPosition(0), eng::vec3(p.x, p.y, 0));
  }
}

TEST(RopeBridge, ASinglePointNeverMovesAndIsDrawnAlone) {
  GameWorld gw;
  Rope r(gw.world(), {1, 1, 0}, {3, -2, 0}, 1);
  gw.frames(1);
  r.start->transform.setPosition({5, 5, 0});  // not followed: the rope is not simulated
  physicsSteps(gw, 50);
  ASSERT_EQ(r.seg().count(), 1);
  EXPECT_EQ(r.at(0), eng::vec2(1, 1));
  ASSERT_EQ(r.line->positionCount(), 1);
  EXPECT_EQ(r.line->GetPosition(0), eng::vec3(1, 1, 0));
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST(RopeBridge, ASlackRopeSagsAndSettlesAtItsRestLength) {
  GameWorld gw;
  Rope r(gw.world(), {0, 0, 0}, {3, 0, 0});  // 8.5 of rope over a gap of 3
  physicsSteps(gw, 1000);
  float lowest = 0, worst = 0;
  for (int i = 0; i < 35; ++i) lowest = std::min(lowest, r.at(i).y);
  for (int i = 0; i + 1 < 35; ++i) worst = std::max(worst, std::abs(r.gap(i) - 0.25f));
  EXPECT_LT(lowest, -2.5f) << "hangs well below its ends";
  EXPECT_LT(worst, 0.01f) << "neighbours at the rest length";
  EXPECT_NEAR(glm::distance(r.at(34), eng::vec2(3, 0)), 0, 0.01f) << "the last point at the end";
}

TEST(RopeBridge, ARopeThatCameToRestCostsNothingUntilAnEndMoves) {
  struct Case {
    const char* name;
    eng::vec3 from, to;
    int points;
  };
  // The slack one is the driving run's bridge, where it stands: 7.75 of rope over 7, at
  // coordinates where a float step is several millionths.
  for (const Case c : {Case{"slack", {116.5f, 7.3f, 0}, {123.5f, 7.3f, 0}, 32}, Case{"stretched", {0, 0, 0}, {12, -4, 0}, 35}}) {
    SCOPED_TRACE(c.name);
    GameWorld gw;
    Rope r(gw.world(), c.from, c.to, c.points);
    const int last = c.points - 1;
    int steps = 0;
    while (!r.rope->resting() && steps < 1500) physicsSteps(gw, 10), steps += 10;
    ASSERT_TRUE(r.rope->resting()) << "still moving after " << steps << " steps";
    std::vector<eng::vec2> rested;
    for (int i = 0; i < c.points; ++i) rested.push_back(r.at(i));
    const int64_t passes = r.rope->constraintPasses();
    physicsSteps(gw, 100);
    EXPECT_EQ(r.rope->constraintPasses(), passes) << "no work while it rests";
    for (int i = 0; i < c.points; ++i) {
      EXPECT_EQ(r.at(i), rested[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(r.line->GetPosition(i), eng::vec3(rested[static_cast<size_t>(i)], 0)) << i;
    }
    // Moving an end wakes it: the rope follows as before.
    const eng::vec2 moved = eng::vec2(c.to) + eng::vec2(0, 1);
    r.end->transform.setPosition({moved, 0});
    physicsSteps(gw, 200);
    EXPECT_GT(r.rope->constraintPasses(), passes);
    EXPECT_LT(glm::distance(r.at(last), moved), 0.4f) << "the last point on the moved end";
    EXPECT_EQ(r.line->GetPosition(last), eng::vec3(r.at(last), 0)) << "drawn where it is";
  }
}

TEST(RopeBridge, ARopeTooShortForItsEndsIsDrawnStretchedBetweenThem) {
  GameWorld gw;
  const eng::vec2 from(0, 0), to(12, -4);  // 12.6 apart, 8.5 of rope
  Rope r(gw.world(), {from, 0}, {to, 0});
  physicsSteps(gw, 200);
  EXPECT_EQ(r.at(0), from);
  const float span = glm::distance(from, to);
  // The last point is put on the end before every pass and is pulled back by at most half
  // of its last stretch in that pass.
  EXPECT_LT(glm::distance(r.at(34), to), span / 34);
  // Nearly straight: it sags by less than a rope's width (a slack one sags by units).
  const eng::vec2 along = glm::normalize(to - from);
  for (int i = 0; i < 35; ++i) {
    const eng::vec2 d = r.at(i) - from;
    EXPECT_LT(std::abs(d.x * along.y - d.y * along.x), 0.25f) << "point " << i << " off the straight line";
  }
  // Every link is stretched but the last, which each pass ends by setting to the rest length.
  for (int i = 0; i + 2 < 35; ++i) EXPECT_GT(r.gap(i), 0.3f) << "stretched at " << i;
  EXPECT_NEAR(r.gap(33), 0.25f, 1e-4f);
}

TEST(RopeBridge, EndsOnTopOfEachOtherKeepTheRopeWhole) {
  // Two points whose ends meet have no direction between them; they must not turn into
  // NaN, so the rope comes back when the ends part.
  GameWorld gw;
  Rope r(gw.world(), {1, 1, 0}, {1, 1, 0}, 2);
  physicsSteps(gw, 10);
  EXPECT_EQ(r.at(1), eng::vec2(1, 1));
  r.end->transform.setPosition({1, 0, 0});
  physicsSteps(gw, 10);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(std::isfinite(r.at(i).x) && std::isfinite(r.at(i).y)) << i;
  // Each pass puts it on the end and then moves it the whole way back to the rest length
  // below the pinned first point.
  EXPECT_NEAR(r.at(1).y, 0.75f, 1e-4f);
}

TEST(RopeBridge, WithoutAStartPointItBuildsNothingAndGoesOn) {
  GameWorld gw;
  Rope r(gw.world(), {0, 0, 0}, {1, 0, 0});
  r.rope->StartPoint = {};
  physicsSteps(gw, 3);
  EXPECT_TRUE(r.seg().empty());
  EXPECT_TRUE(gw->log().containsPart("RopeBridge"));
}

namespace {

// The driving run's bridge where it stands, a car (tagged "Player") at the start of the road
// and the main camera following it as in the run.
struct FarBridge {
  Rope rope;
  eng::GameObject* car = nullptr;
  eng::GameObject* camera = nullptr;

  explicit FarBridge(GameWorld& gw) : rope(gw.world(), {116.5f, 7.3f, 0}, {123.5f, 7.3f, 0}, 32) {
    eng::World& w = gw.world();
    w.build([&] {
      car = &w.createObject("Car");
      car->tag = "Player";
      car->transform.setPosition({2, 1.25f, 0});
      camera = &w.createObject("Main Camera");
      camera->tag = "MainCamera";
      camera->transform.setPosition({2, 3, -15});
      camera->AddComponent<eng::Camera>().orthographicSize = 6;
      camera->AddComponent<SmoothFollow2D>().targetTag = "Player";
    });
  }
  std::vector<eng::vec2> points() const {
    std::vector<eng::vec2> out;
    for (int i = 0; i < rope.seg().count(); ++i) out.push_back(rope.at(i));
    return out;
  }
};

// Steps until the rope rests (at most 3000); how many it took.
int untilResting(GameWorld& gw, const Rope& r) {
  int steps = 0;
  while (!r.rope->resting() && steps < 3000) physicsSteps(gw, 10), steps += 10;
  return steps;
}

}  // namespace

// Out of the camera's sight a bridge settles sooner, to the rest it would come to in sight,
// and then does no work at all; when the car (and the camera with it) comes near, it wakes as
// it rested, drawn where it rested, and moves with its ends again.
TEST(RopeBridge, OutOfSightItSettlesRestsAndWakesWhenTheCarComes) {
  GameWorld inSight;  // no camera: always in sight
  Rope seen(inSight.world(), {116.5f, 7.3f, 0}, {123.5f, 7.3f, 0}, 32);
  const int seenSteps = untilResting(inSight, seen);
  ASSERT_TRUE(seen.rope->resting());

  GameWorld gw;
  FarBridge b(gw);
  const int farSteps = untilResting(gw, b.rope);
  ASSERT_TRUE(b.rope.rope->resting());
  EXPECT_FALSE(b.rope.rope->inSight());
  EXPECT_LT(farSteps, seenSteps) << "settles sooner out of sight";
  for (int i = 0; i < 32; ++i) EXPECT_LT(glm::distance(b.rope.at(i), seen.at(i)), 0.02f) << "the same rest, point " << i;

  const std::vector<eng::vec2> rested = b.points();
  const int64_t passes = b.rope.rope->constraintPasses();
  physicsSteps(gw, 200);
  EXPECT_EQ(b.rope.rope->constraintPasses(), passes) << "no work while it rests out of sight";
  for (int i = 0; i < 32; ++i) EXPECT_EQ(b.rope.line->GetPosition(i), eng::vec3(rested[static_cast<size_t>(i)], 0)) << i;

  // The car drives up to the bridge; the camera follows it.
  for (float x = 2; x < 110 && b.rope.rope->resting(); x += 0.25f) {
    b.car->transform.setPosition({x, 1.25f, 0});
    physicsSteps(gw, 1);
  }
  ASSERT_FALSE(b.rope.rope->resting()) << "awake when the car comes";
  EXPECT_TRUE(b.rope.rope->inSight());
  const float cameraToBridge = 116.5f - b.camera->transform.position().x;
  EXPECT_GT(cameraToBridge, b.camera->GetComponent<eng::Camera>()->viewSize().x / 2) << "woken before it shows";
  gw.frames(1);
  for (int i = 0; i < 32; ++i)
    EXPECT_LT(glm::distance(eng::vec2(b.rope.line->GetPosition(i)), rested[static_cast<size_t>(i)]), 1e-3f)
        << "drawn where it rested, point " << i;
  EXPECT_GT(b.rope.rope->constraintPasses(), passes);
  // In sight it follows a moved end as before.
  b.rope.end->transform.setPosition({123.5f, 8.3f, 0});
  physicsSteps(gw, 200);
  EXPECT_LT(glm::distance(b.rope.at(31), eng::vec2(123.5f, 8.3f)), 0.4f);
  EXPECT_EQ(b.rope.line->GetPosition(31), eng::vec3(b.rope.at(31), 0));
}
