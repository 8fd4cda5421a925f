// Trigger callbacks: enter and exit once per pair, to both sides and to the rigid body's
// object; exits when a collider is disabled, deactivated or destroyed while touching.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// Notes each physics step, frame update and trigger enter, once something has entered.
class StepOrder : public Script {
  RT_SCRIPT(StepOrder)
 public:
  Journal* journal = nullptr;
  bool entered = false;
  void FixedUpdate() override {
    if (entered) journal->push_back("fixed");
  }
  void Update() override {
    if (entered) journal->push_back("update");
  }
  void OnTriggerEnter2D(Collider2D&) override {
    entered = true;
    journal->push_back("enter");
  }
  static void Describe(ScriptTypeBuilder<StepOrder>&) {}
};

// Both sides of a pair hear of it in the same step, in no promised order.
Journal sorted(Journal j) {
  std::sort(j.begin(), j.end());
  return j;
}

// A trigger zone at the origin and a ball that floats into it from the left at 5 m/s.
class Triggers : public ::testing::Test {
 protected:
  Triggers() {
    zone = &makeBox(tw.world(), "Zone", {0, 0}, {2, 2});
    zone->findComponent<Collider2D>()->setIsTrigger(true);
    ball = &makeBall(tw.world(), "Ball", {-3, 0}, 0.25f);
    bodyOf(*ball).setGravityScale(0);
    bodyOf(*ball).setVelocity({5, 0});
    logTriggers(*zone, j, "zone");
    logTriggers(*ball, j, "ball");
  }
  // Frames until the journal has an entry (at most 2 s).
  void untilSomething() {
    for (int i = 0; i < 120 && j.empty(); ++i) tw.frames(1);
  }

  TestWorld tw;
  GameObject* zone = nullptr;
  GameObject* ball = nullptr;
  Journal j;
};

}  // namespace

TEST_F(Triggers, EnterAndExitReachBothSidesOncePerPair) {
  untilSomething();
  EXPECT_EQ(sorted(j), (Journal{"ball enter Zone", "zone enter Ball"}));
  EXPECT_EQ(tw->physics().triggerPairCount(), 1);
  const float x = ball->transform.position().x;
  EXPECT_GT(x, -1.3f);
  EXPECT_LT(x, -0.9f);
  j.clear();
  tw.seconds(2);  // through the zone and out
  EXPECT_EQ(sorted(j), (Journal{"ball exit Zone", "zone exit Ball"}));
  EXPECT_GT(ball->transform.position().x, 5.0f) << "a trigger does not stop anything";
  EXPECT_EQ(tw->physics().triggerPairCount(), 0);
}

// Physics steps run before the frame's updates, the callbacks right after their step.
TEST_F(Triggers, EnterComesAfterItsStepAndBeforeTheFramesUpdate) {
  Journal order;
  zone->AddComponent<StepOrder>().journal = &order;
  for (int i = 0; i < 120 && order.empty(); ++i) tw.frames(1);
  tw.frames(1);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "enter");
  EXPECT_EQ(order[1], "update") << "the enter's frame goes on to its updates";
}

// So that a script can switch itself on when something arrives.
TEST_F(Triggers, ADisabledScriptHearsTriggersToo) {
  zone->findComponent<TriggerLog>()->setEnabled(false);
  untilSomething();
  EXPECT_EQ(sorted(j), (Journal{"ball enter Zone", "zone enter Ball"}));
}

TEST_F(Triggers, TheRigidBodysObjectHearsOfItsChildsTrigger) {
  // The ball's trigger sits on a child; the ball itself has a solid collider too.
  GameObject& sensor = tw->createObject("Sensor", ball);
  auto& c = sensor.AddComponent<CircleCollider2D>(0.25f);
  c.setIsTrigger(true);
  logTriggers(sensor, j, "sensor");
  zone->findComponent<Collider2D>()->setIsTrigger(false);
  bodyOf(*ball).setVelocity({0, 0});
  ball->transform.setLocalPosition({0, 3, 0});
  bodyOf(*ball).setGravityScale(1);  // drops onto the solid zone
  tw.seconds(1.5);
  // The child trigger touches the zone's solid box: the zone, the sensor and the ball
  // (owner of the rigid body) hear of it; the solid contact of the ball itself raises nothing.
  EXPECT_EQ(sorted(j), (Journal{"ball enter Zone", "sensor enter Zone", "zone enter Sensor"}));
}

namespace {

enum class Leave { Disable, Deactivate, Destroy, DestroyComponent };

struct LeaveCase {
  const char* what;
  Leave how;
  bool zoneLeaves;  // the zone goes (else the ball)
  Journal expect;
};

class LeavingWhileTouching : public Triggers, public ::testing::WithParamInterface<LeaveCase> {};

}  // namespace

TEST_P(LeavingWhileTouching, RaisesTheExitOnce) {
  const LeaveCase& c = GetParam();
  untilSomething();
  ASSERT_EQ(j.size(), 2u);
  j.clear();
  bodyOf(*ball).setVelocity({0, 0});  // stays inside
  GameObject& going = c.zoneLeaves ? *zone : *ball;
  switch (c.how) {
    case Leave::Disable: going.findComponent<Collider2D>()->setEnabled(false); break;
    case Leave::Deactivate: going.SetActive(false); break;
    case Leave::Destroy: tw->destroy(going); break;
    case Leave::DestroyComponent: tw->destroy(*going.findComponent<Collider2D>()); break;
  }
  tw.seconds(0.5);
  EXPECT_EQ(sorted(j), sorted(c.expect)) << c.what;
  EXPECT_EQ(tw->physics().triggerPairCount(), 0) << c.what;
  EXPECT_EQ(tw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeavingWhileTouching,
    ::testing::Values(LeaveCase{"zone disabled", Leave::Disable, true, {"zone exit Ball", "ball exit Zone"}},
                      LeaveCase{"ball disabled", Leave::Disable, false, {"zone exit Ball", "ball exit Zone"}},
                      // An inactive object's scripts hear nothing; the other side does.
                      LeaveCase{"zone deactivated", Leave::Deactivate, true, {"ball exit Zone"}},
                      LeaveCase{"ball deactivated", Leave::Deactivate, false, {"zone exit Ball"}},
                      LeaveCase{"zone destroyed", Leave::Destroy, true, {"ball exit Zone"}},
                      LeaveCase{"ball destroyed", Leave::Destroy, false, {"zone exit Ball"}},
                      LeaveCase{"zone's collider destroyed", Leave::DestroyComponent, true,
                                {"zone exit Ball", "ball exit Zone"}}));

TEST_F(Triggers, ADisabledTriggerHasNoContactsUntilEnabledAgain) {
  zone->findComponent<Collider2D>()->setEnabled(false);
  tw.seconds(0.5);
  bodyOf(*ball).setVelocity({0, 0});
  ball->transform.setLocalPosition({0, 0, 0});
  tw.seconds(0.5);
  EXPECT_TRUE(j.empty());
  zone->findComponent<Collider2D>()->setEnabled(true);
  tw.frames(2);  // the next physics step
  EXPECT_EQ(sorted(j), (Journal{"ball enter Zone", "zone enter Ball"}));
}

TEST_F(Triggers, DestroyingTheOtherInsideTheCallbackIsSafe) {
  zone->findComponent<TriggerLog>()->destroyOtherOnEnter = true;
  untilSomething();
  tw.seconds(0.5);
  EXPECT_EQ(tw->find("Ball"), nullptr);
  // The ball heard its enter (in the same step), then went; the zone heard the exit.
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(sorted({j[0], j[1]}), (Journal{"ball enter Zone", "zone enter Ball"}));
  EXPECT_EQ(j[2], "zone exit Ball");
  EXPECT_EQ(tw->log().errorCount(), 0);
}

TEST_F(Triggers, DeactivatingItselfInsideTheCallbackIsSafe) {
  ball->findComponent<TriggerLog>()->deactivateSelfOnEnter = true;
  untilSomething();
  tw.seconds(0.5);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(sorted({j[0], j[1]}), (Journal{"ball enter Zone", "zone enter Ball"}));
  EXPECT_EQ(j[2], "zone exit Ball");
}

TEST_F(Triggers, ASceneLoadRaisesNoExits) {
  tw->setBuildList({SceneEntry(0, "Empty", [](World&) {})});
  untilSomething();
  j.clear();
  ASSERT_TRUE(tw->loadSceneNow(0));
  tw.frames(2);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(tw->physics().bodyCount(), 0);
}
