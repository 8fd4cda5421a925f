// The rescue spot: the arrival and its one-time arming, the tap on the pony, the loop's
// flight, the pull and its resume, the pony into the boat, the level end and where it
// leads; and what the child may do at the wrong moment.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/PrefKeys.h"
#include "tests/game/missions/boat/boat_fixture.h"

using namespace rt;
using test::RescueWorld;
using test::SoundOp;

namespace {

// The test inherits the rescue world as well as the gtest fixture, so its helpers are called
// without a prefix and each test starts from a new scene.
struct PonyRescue : ::testing::Test, RescueWorld {
  // Holds the pull button for `s` seconds and lets go.
  void pullFor(double s) {
    spot().Down();
    gw.seconds(s);
    spot().up();
    // One more frame runs after the release, so checks that follow see the scene after it has
    // taken notice.
    gw.frames(1);
  }
};

// Shared by the test that expects the rope's sound and the one that expects none, so both look for
// exactly the same operation.
const SoundOp kRope{"loopSource3", "PlayLoop3", "ropePulling"};

}  // namespace

TEST_F(PonyRescue, TheStartSetsTheWayBackAndTheSoundsAndTheFirstLine) {
  EXPECT_EQ(gm.loading, scene::MissionSelection.index);
  const auto ops = gw.sounds();
  EXPECT_TRUE(test::hasSound(ops, (SoundOp{"loopSource", "PlayLoop", "boatengine"})));
  EXPECT_TRUE(test::hasSound(ops, (SoundOp{"loopSource2", "PlayLoop2", "riverwater"})));
  // Checked before any time is waited, which shows that the first line is delayed and not spoken
  // at the start.
  EXPECT_FALSE(test::hasSound(ops, test::voiceOver(15)));
  gw.seconds(2);
  EXPECT_TRUE(test::hasSound(gw.sounds(), test::voiceOver(15)));
}

// Arriving and arming are separate: a second arrival raises the count, shows the pop-up and speaks
// again, but once the loop has been thrown `start` stays false.
TEST_F(PonyRescue, TheArrivalShowsTheRopeAndArmsTheTapOnlyOnce) {
  arrive();
  EXPECT_EQ(spot().arrivals(), 1);
  EXPECT_TRUE(spot().start);
  for (const char* shown : {"PopUp", "Rope", "PonyHand"}) EXPECT_TRUE(object(shown).activeSelf()) << shown;
  for (const char* gone : {"LeftButton", "RightButton"}) EXPECT_FALSE(object(gone).activeSelf()) << gone;
  EXPECT_TRUE(test::hasSound(gw.sounds(), test::voiceOver(21)));
  gw.seconds(0.4);
  EXPECT_NEAR(object("Rescuer").transform.localPosition.x, 1.96f, 1e-4f);
  EXPECT_NEAR(object("Rescuer").transform.localScale.x, 1.5f, 1e-4f);

  throwLoop();
  EXPECT_FALSE(spot().start);
  arrive();  // the marker leaves and comes again
  EXPECT_EQ(spot().arrivals(), 2);
  EXPECT_FALSE(spot().start);
  EXPECT_TRUE(object("PopUp").activeSelf());
  EXPECT_EQ(test::countSound(gw.sounds(), test::voiceOver(21)), 2);
}

TEST_F(PonyRescue, ATapBeforeTheArrivalOrOffThePonyThrowsNothing) {
  tapPony();
  gw.seconds(2);
  EXPECT_FALSE(object("PullButton").activeSelf());
  EXPECT_TRUE(object("Pony").activeSelf());
  arrive();
  // The tap lands 3 units right and 3 up from the pony. The spot must still be armed afterwards,
  // so a miss does not use up the one throw.
  test::tapWorld(gw.world(), object("Pony").transform.position() + eng::vec3{3, 3, 0});
  gw.seconds(2);
  EXPECT_TRUE(spot().start);
  EXPECT_FALSE(object("PullButton").activeSelf());
}

TEST_F(PonyRescue, TheTapThrowsTheLoopAndThePonySlipsIntoIt) {
  arrive();
  tapPony();
  EXPECT_FALSE(object("PopUp").activeSelf());
  EXPECT_FALSE(spot().start);
  // This tap must not start a second flight; the single poolSound counted below proves it.
  tapPony();  // a second tap while the loop flies
  gw.seconds(1);
  EXPECT_NEAR(loop().localPosition.x, 8.26f, 1e-3f);
  EXPECT_NEAR(loop().localPosition.y, -3.29f, 1e-3f);
  EXPECT_NEAR(loop().localScale.x, 0.5f, 1e-3f);
  EXPECT_TRUE(object("end").GetComponent<eng::Collider2D>()->enabled());
  EXPECT_FALSE(object("Pony").GetComponent<eng::Animator>()->enabled());
  EXPECT_FALSE(object("PonyHand").activeSelf());
  EXPECT_EQ(test::countSound(gw.sounds(), (SoundOp{"effectSource", "PlayEffect", "poolSound"})), 1);
  EXPECT_TRUE(object("Pony").activeSelf());
  // With the 1 s flight already waited, this is 0.5 s and 0.3 s for the steps that swap the pony,
  // plus 0.05 s of margin: 1.85 s after the first tap.
  gw.seconds(0.5 + 0.3 + 0.05);
  EXPECT_FALSE(object("Pony").activeSelf());
  EXPECT_TRUE(object("PonyInside").activeSelf());
  EXPECT_TRUE(object("PullButton").activeSelf());
  EXPECT_TRUE(test::hasSound(gw.sounds(), test::voiceOver(20)));
  // The pony is already in the loop, so a late tap must leave the splash count at one.
  tapPony();
  gw.seconds(2);
  EXPECT_EQ(test::countSound(gw.sounds(), (SoundOp{"effectSource", "PlayEffect", "poolSound"})), 1);
}

TEST_F(PonyRescue, ThePullStopsOnReleaseAndGoesOnFromThereOnTheNextPress) {
  arrive();
  throwLoop();
  spot().Down();
  EXPECT_FALSE(object("PullHint").activeSelf());
  EXPECT_TRUE(test::hasSound(gw.sounds(), kRope));
  gw.seconds(2);
  spot().up();
  EXPECT_TRUE(object("PullHint").activeSelf());
  EXPECT_TRUE(test::hasSound(gw.sounds(), (SoundOp{"loopSource3", "StopLoop3", ""})));
  const float half = loop().localPosition.x;
  // The rope comes in at 0.6 units a second, so 2 s of holding moves the loop 1.2, from 8.26 to
  // about 7.06. The tolerance of 0.05 leaves room for a few frames.
  EXPECT_NEAR(half, 8.26f - 1.2f, 0.05f);
  gw.seconds(1);
  // Compared as equal, with no frame tolerance, because a released rope must not drift at all
  // during the idle second.
  EXPECT_FLOAT_EQ(loop().localPosition.x, half);
  pullFor(2);
  EXPECT_NEAR(loop().localPosition.x, half - 1.2f, 0.05f);
  // Two pulls of 2 s leave the loop near 5.86, still well short of the 3.4 at which the pony is
  // taken.
  EXPECT_FALSE(spot().ponyInBoat());
}

TEST_F(PonyRescue, TheFullPullPutsThePonyInTheBoatAndEndsTheLevelOnce) {
  arrive();
  throwLoop();
  spot().Down();
  // The distance from 8.26 to 3.4 at 0.6 units a second takes 8.1 s; the extra 0.1 s makes sure
  // that the threshold has been crossed.
  gw.seconds((8.26 - 3.4) / 0.6 + 0.1);
  EXPECT_TRUE(spot().ponyInBoat());
  EXPECT_EQ(object("PonyInside").transform.parent(), &boat());
  gw.seconds(0.4 + 0.3 + 0.05);
  EXPECT_TRUE(spot().reach);
  EXPECT_EQ(pref(keys::CleanOpen), 1);
  EXPECT_FALSE(object("PullButton").activeSelf());
  EXPECT_FALSE(object("Rope").activeSelf());
  EXPECT_TRUE(object("Confetti").GetComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(object("Hearts").GetComponent<eng::ParticleSystem>()->isPlaying());
  const auto ops = gw.sounds();
  EXPECT_TRUE(test::hasSound(ops, (SoundOp{"effectSource2", "PlayEffect2", "yay"})));
  EXPECT_TRUE(test::hasSound(ops, (SoundOp{"effectSource3", "PlayEffect3", "confetWin"})));
  // The hold lasted into the end: the rope's sound stops with the button.
  EXPECT_TRUE(test::hasSound(ops, (SoundOp{"loopSource3", "StopLoop3", ""})));
  spot().Down();  // the button is gone: nothing more
  EXPECT_FALSE(spot().pull && !spot().reach);
  // Preference writes are counted after the unlock, so that any repeated write during the sail
  // away shows up as a difference.
  const size_t writes = gw.eventCount("pref");
  // Stops 0.3 s short of the 3 s before the scene change, when the boat is near its goal; the next
  // 0.4 s carries the test past the change.
  gw.seconds(1 + 2 - 0.3);
  EXPECT_NEAR(boat().position().x, 69, 0.5f);
  EXPECT_EQ(gw.eventCount("pref"), writes);
  gw.seconds(0.4);
  // The load goes through the loading scene, and `gm.loading` names where that scene leads next.
  EXPECT_EQ(gw.sceneLoads().back(), scene::Loading.index);
  EXPECT_EQ(gm.loading, scene::MissionSelection.index);
}

TEST_F(PonyRescue, ALoopAlreadyAtTheBoatTakesThePonyOnTheFirstPulledFrame) {
  arrive();
  throwLoop();
  // An x of 3 is already below the 3.4 threshold, so one pulled frame must be enough without any
  // travel first.
  loop().setLocalPosition({3, -3.29f, 0});
  spot().Down();
  gw.frames(1);
  EXPECT_TRUE(spot().ponyInBoat());
}

TEST_F(PonyRescue, ThePullButtonBeforeItShowsPullsNothing) {
  arrive();
  spot().Down();
  gw.seconds(1);
  EXPECT_FALSE(spot().pull);
  EXPECT_FALSE(test::hasSound(gw.sounds(), kRope));
  // 4 is where the loop rests before it is thrown, so an early press has not moved it.
  EXPECT_NEAR(loop().localPosition.x, 4, 1e-4f);
}

// The moments are counted in seconds from the throw and cover the start of the pull, its middle,
// the time just after the pony is in the boat, and the time after the level end.
TEST_F(PonyRescue, TheBackButtonAtAnyMomentLeavesAndNothingOfTheRescueFollows) {
  for (double at : {0.5, 3.0, 4.0, 6.0, 10.5, 11.5}) {
    SCOPED_TRACE(at);
    // A new world for each moment, so that nothing from an earlier round can be taken for a
    // leftover of this one.
    RescueWorld m;
    m.arrive();
    m.throwLoop();  // 1.9 s
    m.spot().Down();
    // The throw has already used 1.9 s. A moment of 6.0 therefore holds the button for 4.1 s, 10.5
    // for 8.6 s, which is past the 8.1 s pull, and 0.5 is clamped to no wait at all.
    m.gw.seconds(at - 1.9 > 0 ? at - 1.9 : 0);
    m.steering().forBack();
    m.gw.frames(2);
    // Sounds and writes from before the exit are legitimate, so they are dropped once two frames
    // have let the exit take effect. Only what comes later is judged.
    m.gw.clearTrace();
    m.gw.seconds(5);
    for (const SoundOp& op : m.gw.sounds())
      for (const char* clip : {"ropePulling", "poolSound", "yay", "confetWin", "VoiceOvers[20]"}) EXPECT_NE(op.clip, clip);
    // The whole event is searched as text, so the key is found wherever it stands in the record.
    for (const auto& e : m.gw.events("pref")) EXPECT_EQ(e.dump().find("CleanOpen"), std::string::npos) << e.dump();
    EXPECT_EQ(m.gm.loading, scene::MissionSelection.index);
  }
}
