// Rigid bodies: falling and landing, transforms written back and pushed in, constraints,
// the centre of mass, switching body types, time scale 0.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace rt::test;

TEST(Rigidbody2D, AFallingBoxLandsOnAStaticBoxAndRests) {
  TestWorld tw;
  makeBox(tw.world(), "Ground", {0, -0.5f}, {20, 1});  // top at y = 0, no rigid body: static
  GameObject& crate = makeBox(tw.world(), "Crate", {0.3f, 5}, {1, 1}, RigidbodyType2D::Dynamic);
  tw.frames(2);  // the first physics step is due in the second frame
  EXPECT_LT(crate.transform.position().y, 5.0f) << "it falls from the first step";
  tw.seconds(3);
  // Resting on the ground: its centre half a unit above the top (Box2D keeps a skin of 1 cm).
  EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate.transform.position().x, 0.3f, 1e-3f);
  EXPECT_NEAR(glm::length(bodyOf(crate).velocity()), 0.0f, 1e-2f);
  EXPECT_NEAR(bodyOf(crate).position().y, crate.transform.position().y, 1e-5f);
}

// A resting body falls asleep and stays so: nothing in the world keeps touching it.
TEST(Rigidbody2D, ARestingBodySleepsUntilSomethingMovesIt) {
  TestWorld tw;
  makeBox(tw.world(), "Ground", {0, -0.5f}, {20, 1});
  GameObject& crate = makeBox(tw.world(), "Crate", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
  tw.seconds(3);
  EXPECT_TRUE(bodyOf(crate).IsSleeping());
  tw.seconds(1);
  EXPECT_TRUE(bodyOf(crate).IsSleeping());
  bodyOf(crate).AddForce({0, 50}, ForceMode2D::Impulse);
  EXPECT_FALSE(bodyOf(crate).IsSleeping());
  tw.frames(3);
  EXPECT_GT(crate.transform.position().y, 1.0f);
}

TEST(Rigidbody2D, FreeFallFollowsGravity) {
  TestWorld tw;
  GameObject& ball = makeBall(tw.world(), "Ball", {0, 100}, 0.5f);
  tw.seconds(1.0);  // 50 steps of 0.02 s
  EXPECT_NEAR(bodyOf(ball).velocity().y, -9.81f, 0.05f);
  // Semi-implicit Euler: y = 100 - g dt^2 n(n+1)/2
  EXPECT_NEAR(ball.transform.position().y, 100 - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
}

TEST(Rigidbody2D, WritesOnlyXYAndTurnKeepingZAndTheParentChain) {
  TestWorld tw;
  makeBox(tw.world(), "Ground", {0, -0.5f}, {40, 1});
  GameObject& holder = tw->createObject("Holder");
  holder.transform.setLocalPosition({10, 0, 0});
  GameObject& crate = makeBox(tw.world(), "Crate", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
  crate.transform.setParent(&holder.transform, false);
  crate.transform.setLocalPosition({1, 4, 3});
  bodyOf(crate).setAngularVelocity(90);
  tw.seconds(0.2);
  EXPECT_EQ(crate.transform.parent(), &holder.transform);
  EXPECT_NEAR(crate.transform.position().x, 11.0f, 1e-4f);
  EXPECT_NEAR(crate.transform.position().z, 3.0f, 1e-5f) << "z stays";
  EXPECT_LT(crate.transform.position().y, 4.0f);
  EXPECT_NEAR(crate.transform.eulerAngles().z, 18.0f, 0.5f) << "turned 90 deg/s for 0.2 s";
  EXPECT_NEAR(bodyOf(crate).rotation(), 18.0f, 0.5f);
}

TEST(Rigidbody2D, ATransformMovedByAScriptIsPushedIntoTheBody) {
  TestWorld tw;
  GameObject& ball = makeBall(tw.world(), "Ball", {0, 0}, 0.5f);
  bodyOf(ball).setGravityScale(0);
  tw.frames(2);
  ball.transform.setLocalPosition({5, 7, 0});
  tw.frames(1);
  EXPECT_NEAR(bodyOf(ball).position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(bodyOf(ball).position().y, 7.0f, 1e-5f);
  EXPECT_NEAR(ball.transform.position().x, 5.0f, 1e-5f);
}

TEST(Rigidbody2D, AStaticColliderFollowsItsTransform) {
  TestWorld tw;
  GameObject& shelf = makeBox(tw.world(), "Shelf", {0, -0.5f}, {4, 1});
  GameObject& crate = makeBox(tw.world(), "Crate", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
  tw.seconds(1);
  EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.03f);
  shelf.transform.setLocalPosition({10, -0.5f, 0});  // pulled away: the crate falls
  tw.seconds(1);
  EXPECT_LT(crate.transform.position().y, -2.0f);
}

TEST(Rigidbody2D, NoStepAtTimeScaleZero) {
  TestWorld tw;
  GameObject& ball = makeBall(tw.world(), "Ball", {0, 10}, 0.5f);
  tw.frames(3);
  const float y = ball.transform.position().y;
  tw->time().setTimeScale(0);
  tw.seconds(1);
  EXPECT_EQ(ball.transform.position().y, y);
  tw->time().setTimeScale(1);
  tw.frames(1);
  EXPECT_LT(ball.transform.position().y, y);
}

namespace {

struct FreezeCase {
  const char* what;
  RigidbodyConstraints2D constraints;
  bool xHeld, yHeld, turnHeld;
};

class Constraints : public ::testing::TestWithParam<FreezeCase> {};

}  // namespace

// A ball is thrown sideways and spun under gravity: each frozen coordinate stays exactly
// where it was, the others move.
TEST_P(Constraints, HoldFrozenCoordinatesExactly) {
  const FreezeCase& c = GetParam();
  TestWorld tw;
  GameObject& ball = makeBox(tw.world(), "Box", {1, 2}, {1, 1}, RigidbodyType2D::Dynamic);
  Rigidbody2D& rb = bodyOf(ball);
  rb.setConstraints(c.constraints);
  rb.setVelocity({3, 4});
  rb.setAngularVelocity(100);
  for (int i = 0; i < 30; ++i) {
    rb.AddTorque(0.5f);
    tw.frames(1);
  }
  const vec3 p = ball.transform.position();
  if (c.xHeld) {
    EXPECT_EQ(p.x, 1.0f) << c.what;
  } else {
    EXPECT_GT(p.x, 2.0f) << c.what;
  }
  if (c.yHeld) {
    EXPECT_EQ(p.y, 2.0f) << c.what;
  } else {
    EXPECT_NE(p.y, 2.0f) << c.what;
  }
  if (c.turnHeld) {
    EXPECT_EQ(rb.rotation(), 0.0f) << c.what;
    EXPECT_EQ(rb.angularVelocity(), 0.0f) << c.what;
  } else {
    EXPECT_GT(rb.angularVelocity(), 100.0f) << c.what << ": spun up by the torque";
  }
  if (c.xHeld) {
    EXPECT_EQ(rb.velocity().x, 0.0f) << c.what;
  }
  if (c.yHeld) {
    EXPECT_EQ(rb.velocity().y, 0.0f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Constraints,
                         ::testing::Values(FreezeCase{"none", RigidbodyConstraints2D::None, false, false, false},
                                           FreezeCase{"x", RigidbodyConstraints2D::FreezePositionX, true, false, false},
                                           FreezeCase{"y", RigidbodyConstraints2D::FreezePositionY, false, true, false},
                                           FreezeCase{"turn", RigidbodyConstraints2D::FreezeRotation, false, false, true},
                                           FreezeCase{"all", RigidbodyConstraints2D::FreezeAll, true, true, true}));

// A body frozen in every coordinate rests at once, even standing on the seam of two boxes,
// where its contacts' slop would push it up at every step; what falls on it wakes it and
// lands on it, and it stays exactly where it was put.
TEST(Rigidbody2D, ABodyFrozenInEveryCoordinateRestsAtOnce) {
  TestWorld tw;
  makeBox(tw.world(), "TileA", {-1, -0.5f}, {2, 1});
  makeBox(tw.world(), "TileB", {1, -0.5f}, {2, 1});
  GameObject& prop = makeBox(tw.world(), "Prop", {0, 0.5f}, {1.2f, 1}, RigidbodyType2D::Dynamic, 5);
  bodyOf(prop).setConstraints(RigidbodyConstraints2D::FreezeAll);
  tw.frames(2);
  EXPECT_TRUE(bodyOf(prop).IsSleeping());
  tw.seconds(2);
  EXPECT_TRUE(bodyOf(prop).IsSleeping());
  GameObject& falling = makeBox(tw.world(), "Falling", {0, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  tw.seconds(1.5f);
  EXPECT_NEAR(falling.transform.position().y, 1.25f, 0.02f) << "landed on the prop";
  EXPECT_EQ(prop.transform.position(), vec3(0, 0.5f, 0));
  EXPECT_EQ(bodyOf(prop).velocity(), vec2(0.0f));
}

TEST(Rigidbody2D, ReleasingConstraintsLetsTheBodyGo) {
  TestWorld tw;
  GameObject& prop = makeBox(tw.world(), "Prop", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
  bodyOf(prop).setConstraints(RigidbodyConstraints2D::FreezeAll);
  tw.seconds(0.5);
  EXPECT_EQ(prop.transform.position().y, 3.0f);
  bodyOf(prop).setConstraints(RigidbodyConstraints2D::None);
  bodyOf(prop).setVelocity({2, 3});
  tw.seconds(0.5);
  EXPECT_NEAR(prop.transform.position().x, 1.0f, 0.03f);
  EXPECT_GT(prop.transform.position().y, 3.0f);
}

TEST(Rigidbody2D, CentreOfMassFollowsTheShapesUntilSet) {
  TestWorld tw;
  GameObject& plank = tw->createObject("Plank");
  plank.AddComponent<BoxCollider2D>(vec2(2, 1), vec2(1, 0));
  Rigidbody2D& rb = plank.AddComponent<Rigidbody2D>();
  rb.setGravityScale(0);
  rb.setAngularDrag(0);
  EXPECT_NEAR(rb.centerOfMass().x, 1.0f, 1e-4f) << "known before the first step";
  rb.setCenterOfMass({-0.5f, 0.25f});
  EXPECT_EQ(rb.centerOfMass(), vec2(-0.5f, 0.25f));
  EXPECT_NEAR(rb.worldCenterOfMass().x, -0.5f, 1e-4f);
  EXPECT_NEAR(rb.worldCenterOfMass().y, 0.25f, 1e-4f);
  // Spinning now turns about the new centre: it stays in place while the origin circles it.
  rb.setAngularVelocity(180);
  tw.seconds(1);
  EXPECT_NEAR(rb.worldCenterOfMass().x, -0.5f, 1e-3f);
  EXPECT_NEAR(rb.worldCenterOfMass().y, 0.25f, 1e-3f);
  EXPECT_NEAR(plank.transform.position().x, -1.0f, 0.02f) << "the origin went half way round";
  EXPECT_NEAR(plank.transform.position().y, 0.5f, 0.02f);
}

// A plank balanced on a narrow post tips towards the side its centre of mass is moved to.
TEST(Rigidbody2D, CentreOfMassDecidesWhereABalancedPlankTips) {
  for (float side : {-1.0f, 1.0f}) {
    TestWorld tw;
    makeBox(tw.world(), "Post", {0, 0}, {0.1f, 2});
    GameObject& plank = makeBox(tw.world(), "Plank", {0, 1.1f}, {4, 0.2f}, RigidbodyType2D::Dynamic, 5);
    bodyOf(plank).setCenterOfMass({side * 1.5f, 0});
    tw.seconds(1.5);
    const float z = plank.transform.eulerAngles().z;
    const float signedTurn = z > 180 ? z - 360 : z;
    EXPECT_GT(-side * signedTurn, 10.0f) << "centre on side " << side << ", turned " << signedTurn;
  }
}

TEST(Rigidbody2D, KinematicBodiesIgnoreGravityAndStopWhenSwitched) {
  TestWorld tw;
  GameObject& car = makeBox(tw.world(), "Car", {0, 10}, {2, 1}, RigidbodyType2D::Dynamic);
  Rigidbody2D& rb = bodyOf(car);
  rb.setVelocity({5, 0});
  tw.seconds(0.5);
  rb.setIsKinematic(true);
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_EQ(rb.velocity(), vec2(0.0f)) << "switching to kinematic stops the body";
  const vec3 at = car.transform.position();
  tw.seconds(1);
  EXPECT_EQ(car.transform.position(), at) << "no gravity on a kinematic body";

  rb.setVelocity({0, 2});  // a kinematic body moves by its velocity
  tw.seconds(1);
  EXPECT_NEAR(car.transform.position().y, at.y + 2, 1e-3f);

  rb.setBodyType(RigidbodyType2D::Dynamic);
  tw.seconds(0.5);
  EXPECT_LT(rb.velocity().y, -2.0f) << "falls again";
}

TEST(Rigidbody2D, AKinematicBodyPushesDynamicOnes) {
  TestWorld tw;
  GameObject& pusher = makeBox(tw.world(), "Pusher", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject& crate = makeBox(tw.world(), "Crate", {2, 0}, {1, 1}, RigidbodyType2D::Dynamic);
  bodyOf(crate).setGravityScale(0);
  bodyOf(pusher).setVelocity({2, 0});
  tw.seconds(2);
  EXPECT_GT(crate.transform.position().x, 3.4f);
  EXPECT_NEAR(pusher.transform.position().x, 4.0f, 1e-3f);
}

TEST(Rigidbody2D, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
  TestWorld tw;
  GameObject& lift = makeBox(tw.world(), "Lift", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  Rigidbody2D& rb = bodyOf(lift);
  tw.frames(1);
  rb.MovePosition({0, 1});
  tw.frames(1);  // one step at 60 frames a second
  EXPECT_EQ(rb.position(), vec2(0, 1));
  EXPECT_EQ(rb.velocity(), vec2(0.0f));
}

TEST(Rigidbody2D, ForcesAndImpulsesAccelerateByMass) {
  TestWorld tw;
  GameObject& a = makeBall(tw.world(), "A", {0, 0}, 0.5f, RigidbodyType2D::Dynamic, 2);
  GameObject& b = makeBall(tw.world(), "B", {5, 0}, 0.5f, RigidbodyType2D::Dynamic, 4);
  for (GameObject* o : {&a, &b}) bodyOf(*o).setGravityScale(0);
  bodyOf(a).AddForce({10, 0}, ForceMode2D::Impulse);  // 10 N s on 2 kg: 5 m/s
  bodyOf(b).AddForce({10, 0}, ForceMode2D::Impulse);  // on 4 kg: 2.5 m/s
  tw.frames(1);
  EXPECT_NEAR(bodyOf(a).velocity().x, 5.0f, 1e-4f);
  EXPECT_NEAR(bodyOf(b).velocity().x, 2.5f, 1e-4f);
}

TEST(Rigidbody2D, ADeactivatedOrUnsimulatedBodyLeavesTheWorld) {
  TestWorld tw;
  makeBox(tw.world(), "Ground", {0, -0.5f}, {10, 1});
  GameObject& crate = makeBox(tw.world(), "Crate", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
  tw.frames(2);
  crate.SetActive(false);
  const float y = crate.transform.position().y;
  tw.seconds(0.5);
  EXPECT_EQ(crate.transform.position().y, y);
  crate.SetActive(true);
  bodyOf(crate).setSimulated(false);
  tw.seconds(0.5);
  EXPECT_EQ(crate.transform.position().y, y);
  EXPECT_FALSE(Physics2D::OverlapPoint(tw.world(), vec2(0, y))) << "its collider has left with it";
  bodyOf(crate).setSimulated(true);
  tw.seconds(2);
  EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.03f);
}

// A body's pose reaches its transform through a rotation and a matrix and is read back a few
// float steps off; the two must still agree turn after turn, at the root (where Box2D's angle
// runs on past whole turns while the transform reads it within one) and under a turned and
// scaled parent, without its fixture being made again.
TEST(Rigidbody2D, ASpinningBodyAndItsTransformAgreeTurnAfterTurn) {
  for (const bool underParent : {true, false}) {
    SCOPED_TRACE(underParent ? "under a parent" : "at the root");
    TestWorld tw;
    GameObject& holder = tw->createObject("Holder");
    holder.transform.setLocalPosition({300, 40, 0});
    holder.transform.setLocalEulerAngles({0, 0, 30});
    holder.transform.setLocalScale({2, 2, 1});
    GameObject& wheel = makeBall(tw.world(), "Wheel", {0, 0}, 0.5f);
    if (underParent)
      wheel.transform.setParent(&holder.transform, false);
    else
      wheel.transform.setLocalPosition({300, 40, 0});
    bodyOf(wheel).setGravityScale(0);
    bodyOf(wheel).setAngularDrag(0);
    bodyOf(wheel).setVelocity({3, 1});
    bodyOf(wheel).setAngularVelocity(1500);  // about four turns a second
    tw.frames(2);
    const int64_t made = tw->physics().fixturesMade();
    for (int frame = 0; frame < 150; ++frame) {
      tw.frames(1);
      const float apart = std::remainder(bodyOf(wheel).rotation() - wheel.transform.eulerAngles().z, 360.0f);
      ASSERT_NEAR(apart, 0.0f, 1e-3f) << "frame " << frame;
      ASSERT_NEAR(glm::length(bodyOf(wheel).position() - vec2(wheel.transform.position())), 0.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(bodyOf(wheel).angularVelocity(), 1500.0f, 1.0f) << "its spin kept through the wraps";
    EXPECT_EQ(tw->physics().fixturesMade(), made);
  }
}

// Sleeping bodies are left alone by the steps they sleep through; one that falls asleep is
// written where it came to rest, and one that is touched, moved or asked to move wakes and is
// written where it goes.
TEST(Rigidbody2D, ASleepingBodyIsWrittenWhereItRestsAndFollowedOnceWoken) {
  enum class Wake { Touched, Moved, MovePosition };
  for (const Wake how : {Wake::Touched, Wake::Moved, Wake::MovePosition}) {
    SCOPED_TRACE(static_cast<int>(how));
    TestWorld tw;
    makeBox(tw.world(), "Ground", {0, -0.5f}, {40, 1});
    GameObject& crate = makeBox(tw.world(), "Crate", {0, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    crate.transform.setLocalEulerAngles({0, 0, 20});  // lands on a corner and tips over
    for (int i = 0; i < 400 && !bodyOf(crate).IsSleeping(); ++i) tw.frames(1);
    ASSERT_TRUE(bodyOf(crate).IsSleeping());
    EXPECT_EQ(vec2(crate.transform.position()), bodyOf(crate).position()) << "written where it fell asleep";
    tw.seconds(1);
    ASSERT_TRUE(bodyOf(crate).IsSleeping());
    const vec2 rested = bodyOf(crate).position();
    switch (how) {
      case Wake::Touched:  // a ball rolls into its side
        bodyOf(makeBall(tw.world(), "Ball", {rested.x - 1.6f, 0.5f}, 0.5f, RigidbodyType2D::Dynamic, 20)).setVelocity({8, 0});
        break;
      case Wake::Moved:
        crate.transform.setPosition({rested.x + 2, 3, 0});
        break;
      case Wake::MovePosition:
        bodyOf(crate).MovePosition({rested.x + 2, 3});
        break;
    }
    for (int frame = 0; frame < 12; ++frame) {
      tw.frames(1);
      ASSERT_NEAR(glm::distance(vec2(crate.transform.position()), bodyOf(crate).position()), 0.0f, 1e-5f)
          << "the transform follows it, frame " << frame;
    }
    EXPECT_GT(glm::distance(bodyOf(crate).position(), rested), 0.05f) << "it moved";
  }
}
