// The boat's steering: each button's target and their precedence, the tilt and its release,
// the forward hand, the pause, and the back button; the camera's shake.
#include <gtest/gtest.h>

#include <set>

#include "engine/tween/tweens.h"
#include "game/core/PrefKeys.h"
#include "tests/game/missions/boat/boat_fixture.h"

using namespace rt;
using test::RescueWorld;

namespace {

// Presses the boat's buttons by calling the steering script directly, lets game time run, and then
// checks where the boat is, how it leans, its spray, the hint hand and the scene loads. A test of
// one situation uses the world it inherits, while the loops build a new world per case so that no
// held button or tween carries over. Time moves only through gw.seconds and gw.frames, so a press
// shows its effect on the boat after such a call.
struct BoatSteering : ::testing::Test, RescueWorld {
  float tilt() {
    // A lean to the negative side can read as nearly a full turn: 353 becomes -7, which can be
    // compared with the signed targets.
    float z = boat().eulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

}  // namespace

TEST_F(BoatSteering, EachButtonTakesTheBoatToItsTargetAndTheFirstHeldWins) {
  struct Case {
    float from;
    std::vector<int> held;
    float to;
  };
  // Button 0 beats 1 and 1 beats 2, whichever was pressed first: {2, 1} and {1, 2} both end at 49.
  // The start at 60 shows that button 1 also brings the boat back from beyond its target.
  const Case cases[] = {
      {10, {0}, -0.2f}, {10, {1}, 49},  {60, {1}, 49},     {10, {2}, 68},
      {30, {2, 0}, -0.2f}, {30, {0, 1}, -0.2f}, {30, {2, 1}, 49}, {30, {1, 2}, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " first " << c.held[0] << " of " << c.held.size());
    RescueWorld m;
    m.boat().setPosition({c.from, -1, 0.5f});
    for (int b : c.held) m.steering().OnDown(b);
    // Time for 80 units, more than the longest trip (10 to 68), so the boat has arrived and must
    // rest on its target.
    m.gw.seconds(80.0 / test::kBoatSpeed);
    const eng::vec3 p = m.boat().position();
    EXPECT_NEAR(p.x, c.to, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, -1);
    // The boat started at depth 0.5, so the move itself has to bring z to 0 while y stays.
    EXPECT_FLOAT_EQ(p.z, 0);
  }
}

TEST_F(BoatSteering, TheBoatMovesAtItsSpeedAndAnUnknownButtonDoesNothing) {
  steering().OnDown(7);
  gw.seconds(1);
  EXPECT_FLOAT_EQ(boat().position().x, 40);
  EXPECT_FALSE(steering().backHeld() || steering().rightHeld() || steering().forwardHeld());
  steering().OnDown(1);
  gw.seconds(1);
  // Holds only while kBoatSpeed is below about 9, since button 1 stops the boat at 49.
  EXPECT_NEAR(boat().position().x, 40 + test::kBoatSpeed, 0.1f);
}

TEST_F(BoatSteering, ThePressTiltsAndSpraysAndTheReleaseLevelsAtOnce) {
  for (int b : {0, 1, 2}) {
    SCOPED_TRACE(b);
    RescueWorld m;
    auto& s = m.steering();
    s.OnDown(b);
    m.gw.seconds(0.3);
    const float want = b == 0 ? -7 : 7;
    float z = m.boat().eulerAngles().z;
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, want, 0.01f);
    EXPECT_TRUE(s.boatPar->isPlaying());
    s.OnUp1();
    // Far shorter than the tilt, so a gradual levelling would fail here.
    m.gw.seconds(0.02);
    z = m.boat().eulerAngles().z;
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, 0, 0.01f);
    EXPECT_FALSE(s.boatPar->isPlaying());
    // Taken after the release: the boat must not drift on towards its target.
    const float x = m.boat().position().x;
    m.gw.seconds(0.5);
    EXPECT_FLOAT_EQ(m.boat().position().x, x);
  }
}

TEST_F(BoatSteering, AReleaseDuringTheTiltStillLevelsTheBoat) {
  steering().OnDown(2);
  gw.seconds(0.05);  // a quarter of the tilt
  EXPECT_GT(tilt(), 0.5f);
  steering().OnUp1();
  // A tilt tween that outlived the release would have brought the lean back by now.
  gw.seconds(0.25);  // past the end of the tilt of the press
  EXPECT_NEAR(tilt(), 0, 0.01f);
}

TEST_F(BoatSteering, APressTakesTheBoatFromAnotherScriptsTween) {
  eng::DOMoveX(boat(), 20, 10);
  steering().OnDown(1);
  gw.seconds(2);
  EXPECT_GT(boat().position().x, 40);
}

TEST_F(BoatSteering, AFingerLiftedAfterItsButtonWasHiddenStillLevelsTheBoat) {
  test::press(gw.world(), {100, 100});
  // OnUp1 is never called in this test, so the lifted pointer alone has to end the hold.
  steering().OnDown(1);
  gw.seconds(0.3);
  test::release(gw.world(), {100, 100});
  gw.seconds(0.1);
  EXPECT_FALSE(steering().rightHeld());
  EXPECT_NEAR(tilt(), 0, 0.01f);
  EXPECT_FALSE(steering().boatPar->isPlaying());
}

TEST_F(BoatSteering, TheForwardHandGoesOnlyWithTheRightOrForwardButton) {
  EXPECT_TRUE(object("ForwardHand").activeSelf());
  steering().OnDown(0);
  steering().OnUp1();
  EXPECT_TRUE(object("ForwardHand").activeSelf());
  for (int b : {1, 2}) {
    RescueWorld m;
    m.steering().OnDown(b);
    EXPECT_FALSE(m.object("ForwardHand").activeSelf()) << b;
  }
}

TEST_F(BoatSteering, TheHandStaysAwayWhenItsKeyIsSet) {
  test::GameWorld other;
  // Set before the scene loads, which is why this test needs a world of its own.
  other->prefs().SetInt(keys::forwarHand, 1);
  other->setBuildList(test::listWith({scene::PonyRescue.index}, test::buildRescue));
  other->loadSceneNow(scene::PonyRescue.index);
  other.frames(1);
  EXPECT_FALSE(test::objectNamed(other.world(), "ForwardHand").activeSelf());
}

TEST_F(BoatSteering, APauseFreezesAHeldButtonAndTheMoveGoesOnAfterIt) {
  steering().OnDown(1);
  gm.ForPause = true;
  gw.seconds(1);
  EXPECT_FLOAT_EQ(boat().position().x, 40);
  EXPECT_TRUE(steering().rightHeld());
  gm.ForPause = false;
  // No second OnDown: the hold kept through the pause is enough to move the boat.
  gw.seconds(1);
  EXPECT_GT(boat().position().x, 40);
}

TEST_F(BoatSteering, TheBackButtonLeavesForTheMissionSelectionThroughTheLoadingScene) {
  steering().OnDown(1);
  steering().forBack();
  gw.frames(2);
  // gm.loading names the final destination, while the scene actually loaded is the loading scene.
  EXPECT_EQ(gm.loading, scene::MissionSelection.index);
  EXPECT_EQ(gw.sceneLoads().back(), scene::Loading.index);
  EXPECT_TRUE(test::hasSound(gw.sounds(), (test::SoundOp{"effectSource2", "PlayEffect2", "buttonClicked"})));
}

TEST_F(BoatSteering, TheShakeLeavesTheCameraOnOneOfFourOffsetsWithItsDepth) {
  std::set<std::pair<float, float>> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    test::GameWorld g(seed);
    g->setBuildList(test::listWith({scene::PonyRescue.index}, test::buildRescue));
    g->loadSceneNow(scene::PonyRescue.index);
    eng::Transform& c = g->mainCamera()->transform();
    c.gameObject().GetComponent<cameraShake>()->Shake(0.2f, 0.2f);
    for (int f = 0; f < 20; ++f) {
      g.frames(1);
      const eng::vec3 p = c.localPosition;
      EXPECT_TRUE((p.x == 0 || p.x == -0.2f) && (p.y == 0 || p.y == -0.2f)) << p.x << "," << p.y;
      EXPECT_FLOAT_EQ(p.z, -10);
    }
    const eng::vec3 last = c.localPosition;
    g.seconds(1);
    EXPECT_EQ(c.localPosition, last);  // the camera stays where the last frame put it
    seen.insert({last.x, last.y});
  }
  // A shake that always picked the same offset would pass the checks above, so different seeds
  // must end in at least two places.
  EXPECT_GT(seen.size(), 1u);
}
