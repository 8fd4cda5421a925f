// The getaway and the hand-over to the physics car: the wall blast, the smoke, the sounds,
// the cut-scene car driving onto the physics car's place, and the driving input, run
// manager and camera follow switched on there.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/missions/police/police_fixture.h"

using namespace rt;
using test::ChaseWorld;
using test::SoundOp;

namespace {

// Plays the getaway on the chase scene built by the police fixture and compares the state at
// chosen game seconds with the expected timeline. The blast starts the sequence, smoke and sounds
// follow, then the cut-scene car slides for half a second before the physics car replaces it.
// Later checks build on the seconds already run, so changing one wait shifts those after it.
struct ChaseHandOver : ::testing::Test, ChaseWorld {};

// Game seconds of the first sound operation with this clip, or -1.
double firstTime(const test::GameWorld& gw, const std::string& clip) {
  // Events carry absolute game time, so callers subtract the moment their own sequence began.
  for (const auto& j : gw.events("sound"))
    if (j.value("clip", std::string()) == clip) return j.at("t").get<double>();
  // A clip that was never played yields -1, which lies far outside the tolerance of the timing
  // checks.
  return -1;
}

}  // namespace

TEST_F(ChaseHandOver, TheWallBlastStartsTheGetawayOnItsTimeline) {
  open();
  const double t0 = gw->time().unscaledTime();
  chase().forCutScene();
  EXPECT_TRUE(shown("Wall"));
  // No frame has run since the call, so the blast's sound must come from forCutScene itself.
  EXPECT_EQ(gw.sounds().back(), (SoundOp{"effectSource2", "PlayEffect2", "expWall"}));
  gw.seconds(0.95);
  EXPECT_FALSE(shown("Smoke1"));
  gw.seconds(0.1);
  EXPECT_TRUE(shown("Smoke1"));
  EXPECT_TRUE(shown("Smoke2"));
  // Brings the total to 3.8 s, a tenth past the slide's end: 3.2 s to its start plus 0.5 s of
  // driving.
  gw.seconds(3.2 + 0.5 + 0.1 - 1.05);
  EXPECT_NEAR(firstTime(gw, "thiefjump") - t0, 1 + 2.1, 0.03);
  EXPECT_NEAR(firstTime(gw, "dinocarStart") - t0, 3.2, 0.03);
  EXPECT_TRUE(test::played(gw.sounds(), SoundOp{"loopSource", "PlayLoop", "fireTruckSelect"}));
  EXPECT_FALSE(shown("CutCar"));
  EXPECT_TRUE(shown("PoliceCar"));
}

// forCutScene and the getaway animation's end both lead to the same hand-over.
TEST_F(ChaseHandOver, BindsTheDrivingInputAndSwitchesOnTheRunAndTheFollow) {
  for (bool fromAnimation : {false, true}) {
    SCOPED_TRACE(fromAnimation ? "AnimController.Complete" : "forCutScene");
    // A new world for each pass, since the first pass leaves its scene already handed over.
    ChaseWorld w;
    w.open();
    if (fromAnimation) {
      // Complete skips the 3.2 s lead-in, so the slide is timed from this call.
      w.object("Getaway").GetComponent<AnimController>()->Complete();
      EXPECT_FALSE(w.shown("Getaway"));
      EXPECT_TRUE(w.shown("Smoke1"));
    } else {
      w.chase().forCutScene();
      w.gw.seconds(test::kToCarMove);
    }
    const eng::vec3 from = w.object("CutCar").transform.position();
    const eng::vec3 to = w.object("PoliceCar").transform.position();
    // Half of the 0.5 s slide, so linear motion puts the car midway between both ends.
    w.gw.seconds(0.25);
    const eng::vec3 half = w.object("CutCar").transform.position();
    EXPECT_NEAR(half.x, (from.x + to.x) / 2, 0.3f) << "linear";
    EXPECT_FALSE(w.shown("PoliceCar"));
    EXPECT_FALSE(w.object("Controls").GetComponent<CarInput>()->enabled());
    w.gw.seconds(0.3);
    EXPECT_FALSE(w.shown("CutCar"));
    EXPECT_TRUE(w.shown("PoliceCar"));
    CarInput& input = *w.object("Controls").GetComponent<CarInput>();
    EXPECT_TRUE(input.enabled());
    // The fixture parents the car's body before its wheels, which makes it child 0.
    EXPECT_EQ(input.carController.get(),
              w.object("PoliceCar").transform.child(0).gameObject().GetComponent<CarController>().get());
    EXPECT_TRUE(w.object("RunManager").GetComponent<GameManager1>()->enabled());
    EXPECT_TRUE(w.gw->mainCamera()->gameObject().GetComponent<SmoothFollow2D>()->enabled());
    EXPECT_FALSE(w.object("Tyre1").GetComponent<eng::Animator>()->enabled());
    EXPECT_FALSE(w.object("Tyre2").GetComponent<eng::Animator>()->enabled());
    for (const char* o : {"FirstThief", "BackImage", "ThiefHand", "Card0"}) EXPECT_TRUE(w.shown(o)) << o;
    // The gas button waits for the tap on the first thief.
    EXPECT_FALSE(w.shown("Gas"));
    EXPECT_EQ(w.gw->log().errorCount(), 0);
  }
}

TEST_F(ChaseHandOver, TheGetawayRunStartsEveryThiefsAnimator) {
  open();
  object("Getaway").GetComponent<AnimController>()->run();
  // The fixture builds both animators disabled, so only run can have enabled them.
  for (const char* n : {"GetawayThief0", "GetawayThief1"})
    EXPECT_TRUE(object(n).GetComponent<eng::Animator>()->enabled()) << n;
}

// The jewellery shop's car waits for the getaway without a drive-in: its wheels stand still
// until the hand-over drives it onto the physics car's place, and stop there. The bank's car
// keeps them for its drive-in.
TEST_F(ChaseHandOver, TheWaitingCarsWheelsTurnOnlyWhileItDrives) {
  auto spinning = [](ChaseWorld& w) {
    return w.object("Tyre1").GetComponent<eng::Animator>()->enabled() &&
           w.object("Tyre2").GetComponent<eng::Animator>()->enabled();
  };
  {
    ChaseWorld w;
    w.gm.forBank = false;
    w.gm.forJew = true;
    w.open();
    EXPECT_FALSE(w.object("Tyre1").GetComponent<eng::Animator>()->enabled());
    EXPECT_FALSE(w.object("Tyre2").GetComponent<eng::Animator>()->enabled());
    w.chase().forCutScene();
    w.gw.seconds(test::kToCarMove - 0.1);
    EXPECT_FALSE(w.object("Tyre1").GetComponent<eng::Animator>()->enabled()) << "still waiting";
    w.gw.seconds(0.3);
    EXPECT_TRUE(spinning(w)) << "driving over";
    w.gw.seconds(test::kHandOver);
    EXPECT_FALSE(w.object("Tyre1").GetComponent<eng::Animator>()->enabled());
    EXPECT_FALSE(w.object("Tyre2").GetComponent<eng::Animator>()->enabled());
  }
  ChaseWorld bank;
  bank.gm.forBank = true;
  bank.open();
  EXPECT_TRUE(spinning(bank)) << "the bank's drive-in rolls them";
}
