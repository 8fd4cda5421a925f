// Trigger callbacks: enter and exit once per pair, to both sides and to the rigid body's
// object; exits when a collider is disabled, deactivated or destroyed while touching.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

namespace {

GameObject& makeZone(World& w, const std::string& name, vec2 at) {
  GameObject& zone = makeBox(w, name, at, {2, 2});
  zone.findComponent<Collider2D>()->setIsTrigger(true);
  return zone;
}

GameObject& makeFloater(World& w, const std::string& name, vec2 at) {
  GameObject& ball = makeBall(w, name, at, 0.25f);
  bodyOf(ball).setGravityScale(0);
  return ball;
}

}  // namespace

// Twenty balls rest inside zones of their own while one runs through a gate: the bookkeeping
// after each step looks at the gate's pair when it begins and when it ends, never at the
// resting ones; a resting ball that goes ends its own pair alone.
TEST(TriggerBookkeeping, LooksAtThePairsThatChangedAlone) {
  TestWorld tw;
  World& w = tw.world();
  Journal j;
  for (int i = 0; i < 20; ++i) {
    const vec2 at{10.0f * static_cast<float>(i), 50};
    logTriggers(makeZone(w, "Zone" + std::to_string(i), at), j, "zone");
    makeFloater(w, "Resting" + std::to_string(i), at);
  }
  logTriggers(makeZone(w, "Gate", {0, 0}), j, "gate");
  bodyOf(makeFloater(w, "Runner", {-3, 0})).setVelocity({5, 0});
  tw.frames(2);
  ASSERT_EQ(w.physics().triggerPairCount(), 20);
  j.clear();
  const int64_t before = w.physics().triggerPairsLookedAt();
  tw.seconds(2);  // through the gate and out
  EXPECT_EQ(j, (Journal{"gate enter Runner", "gate exit Runner"}));
  EXPECT_EQ(w.physics().triggerPairsLookedAt() - before, 2);
  w.destroy(*w.find("Resting3"));
  tw.frames(2);
  EXPECT_EQ(j.back(), "zone exit Resting3");
  EXPECT_EQ(w.physics().triggerPairCount(), 19);
  EXPECT_EQ(w.physics().triggerPairsLookedAt() - before, 3);
}

// In a step where pairs end and others begin, the exits come first, and each kind in the order
// of the pairs' keys (the two colliders' handle keys, lower first), whatever order Box2D found
// them in.
TEST(TriggerBookkeeping, ExitsComeBeforeEntersEachInKeyOrder) {
  TestWorld tw;
  World& w = tw.world();
  Journal j;
  constexpr int kPairs = 6;
  std::vector<GameObject*> zones, balls;
  for (int i = 0; i < kPairs; ++i) {
    const std::string n = std::to_string(i);
    zones.push_back(&logTriggers(makeZone(w, "Z" + n, {10.0f * static_cast<float>(i), 0}), j, "z" + n).gameObject());
    balls.push_back(&makeFloater(w, "B" + n, {10.0f * static_cast<float>(i), i == 0 ? 0.0f : 5.0f}));
  }
  tw.frames(3);
  ASSERT_EQ(j, (Journal{"z0 enter B0"}));
  j.clear();
  // In one frame, out of the first zone and into each of the others, in a muddled order.
  for (const int i : {3, 0, 5, 1, 4, 2})
    balls[static_cast<size_t>(i)]->transform.setPosition({10.0f * static_cast<float>(i), i == 0 ? 5.0f : 0.0f, 0});
  tw.frames(2);
  using Key = std::pair<uint64_t, uint64_t>;
  std::vector<std::pair<Key, std::string>> enters;
  for (int i = 1; i < kPairs; ++i) {
    const uint64_t kz = zones[static_cast<size_t>(i)]->findComponent<Collider2D>()->handle().key();
    const uint64_t kb = balls[static_cast<size_t>(i)]->findComponent<Collider2D>()->handle().key();
    enters.push_back({{std::min(kz, kb), std::max(kz, kb)}, "z" + std::to_string(i) + " enter B" + std::to_string(i)});
  }
  std::sort(enters.begin(), enters.end());
  Journal expect{"z0 exit B0"};
  for (const auto& e : enters) expect.push_back(e.second);
  EXPECT_EQ(j, expect);
}

// Colliders whose objects have no script skip looking for one on later trigger calls; a script
// added afterwards, to the collider's object or to its rigid body's, hears the next ones.
TEST(TriggerListeners, AScriptAddedAfterSilentCallsHearsTheNextOnes) {
  for (const bool onBody : {false, true}) {
    SCOPED_TRACE(onBody ? "script on the rigid body's object" : "script on the collider's object");
    TestWorld tw;
    GameObject& zone = makeBox(tw.world(), "Zone", {0, 0}, {2, 2});
    zone.findComponent<Collider2D>()->setIsTrigger(true);
    GameObject& ball = makeBall(tw.world(), "Ball", {-3, 0}, 0.25f);
    GameObject& sensor = tw->createObject("Sensor", &ball);
    sensor.AddComponent<CircleCollider2D>(0.25f).setIsTrigger(true);
    bodyOf(ball).setGravityScale(0);
    bodyOf(ball).setVelocity({5, 0});
    tw.seconds(2);  // through the zone and out, no one listening
    ASSERT_GT(ball.transform.position().x, 2.0f);
    Journal j;
    logTriggers(onBody ? ball : sensor, j, "late");
    bodyOf(ball).setVelocity({-5, 0});  // back through the zone
    tw.seconds(2);
    // The ball's object hears of its own collider's pair and of its child sensor's.
    EXPECT_EQ(sorted(j), onBody ? (Journal{"late enter Zone", "late enter Zone", "late exit Zone", "late exit Zone"})
                                : (Journal{"late enter Zone", "late exit Zone"}));
  }
}
