// The target of the helicopter missions: the contact with the helicopter, the fire task's
// steps, the rescue's ladder chain, the flight back and the second contact's landing, and
// the bad input that matters (a collider not tagged "Player", a second press, a touch
// while a contact is answered, buttons held through the contact).
#include <gtest/gtest.h>

#include "tests/game/missions/heli/heli_fixture.h"

using namespace rt;
using test::HeliWorld;
using test::kFrame;

namespace {

struct HeliContact : ::testing::Test, HeliWorld {
  eng::vec3 localHeli() { return object("Helli").transform.localPosition; }
  eng::Collider2D& heliCollider() { return *object("Helli").GetComponent<eng::BoxCollider2D>(); }
};

TEST_F(HeliContact, FlyingIntoTheTargetCoversTheFlightAndSetsUpTheMissionsTask) {
  for (bool home : {true, false}) {
    SCOPED_TRACE(home ? "fire" : "rescue");
    HeliWorld h;
    h.openToFlight(home);
    h.flyToTarget();
    ASSERT_FALSE(h.shown("Helli")) << "the contact hides the helicopter";
    EXPECT_NEAR(h.heli().x, test::kTargetX - 2, 0.3f) << "at the trigger's edge";
    EXPECT_FALSE(h.flight().fort);
    EXPECT_FALSE(h.shown("FlightFire"));
    for (const char* o : {"Controls", "FlightBg", "FlightBuildings", "FlyHand"}) EXPECT_FALSE(h.shown(o)) << o;
    EXPECT_TRUE(h.shown("BackImage"));
    EXPECT_FALSE(h.shown("FireTask") || h.shown("RescueTask"));
    h.gw.seconds(test::kCover + kFrame);
    EXPECT_FALSE(h.shown("BackImage"));
    EXPECT_EQ(h.shown("FireTask"), home);
    EXPECT_EQ(h.shown("TapButton"), home);
    EXPECT_EQ(h.shown("RescueTask"), !home);
    EXPECT_EQ(h.count(home ? "VoiceOvers[31]" : "VoiceOvers[27]"), 1);
    EXPECT_FALSE(h.shown("SaveButton"));
    h.gw.seconds(2.1);
    if (home) {
      EXPECT_TRUE(h.animator("HeliDoor").enabled());
    } else {
      EXPECT_EQ(h.count("manHelp"), 1);
      EXPECT_EQ(h.count("fire", "PlayLoop2"), 1);
      EXPECT_EQ(h.count("heliLoop", "PlayLoop3"), 1);
      h.gw.seconds(2);
      EXPECT_NEAR(h.object("RescueHeli").transform.localPosition.x, 0.6f, 1e-4f);
      EXPECT_TRUE(h.shown("SaveButton"));
    }
    EXPECT_FALSE(h.gm.controlhandle) << "until the task's button";
  }
}

TEST_F(HeliContact, AColliderNotTaggedPlayerChangesNothing) {
  openToFlight(true);
  gw.world().build([&] {
    eng::GameObject& bird = gw->createObject("Bird");
    bird.transform.setLocalPosition({test::kTargetX, -4.5f, 0});
    bird.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1});
    auto& body = bird.AddComponent<eng::Rigidbody2D>();
    body.setIsKinematic(true);
    body.setUseFullKinematicContacts(true);
  });
  const size_t sounds = gw.sounds().size();
  gw.seconds(2);
  EXPECT_TRUE(shown("Controls"));
  EXPECT_TRUE(shown("FlightFire"));
  EXPECT_FALSE(shown("BackImage"));
  EXPECT_EQ(gw.sounds().size(), sounds);
}

// From the press: the first fires out at 4 s, the water quiet from 5 s to 10 s, the second
// fires out and the cover up at 15 s (the helicopter back at its start), the flight back at
// 16.2 s. The camera follow stays on all the way.
TEST_F(HeliContact, TheFireTaskRunsItsStepsOnTheirTimes) {
  toTask(true);
  tap("TapButton");
  const double pressed = gw->time().time();
  EXPECT_TRUE(gm.controlhandle);
  EXPECT_FALSE(shown("TapButtonHint"));
  EXPECT_TRUE(shown("TapButton"));
  EXPECT_TRUE(animator("FireHelli").enabled());
  EXPECT_TRUE(shown("WaterPar"));
  EXPECT_EQ(count("tapDino"), 1);
  auto until = [&](double t) { gw.seconds(pressed + t - gw->time().time()); };
  until(3.9);
  EXPECT_TRUE(shown("FireA0"));
  until(4.1);
  EXPECT_FALSE(shown("FireA0") || shown("FireA1"));
  EXPECT_TRUE(shown("FireB0"));
  until(14.9);
  EXPECT_TRUE(shown("FireB1"));
  EXPECT_TRUE(followOn());
  until(15.1);
  EXPECT_FALSE(shown("FireB0") || shown("FireB1"));
  EXPECT_FALSE(shown("TapButton"));
  EXPECT_FALSE(shown("WaterPar"));
  EXPECT_FALSE(animator("FireHelli").enabled());
  EXPECT_TRUE(shown("TaskCover"));
  EXPECT_EQ(localHeli(), mission().pos);
  until(16.1);
  EXPECT_FALSE(shown("Controls"));
  until(16.3);
  for (const char* o : {"Controls", "Helli", "FlightBg", "FlightBuildings", "FlightSet", "FlyHand"})
    EXPECT_TRUE(shown(o)) << o;
  EXPECT_FALSE(shown("TaskCover"));
  EXPECT_FALSE(shown("HouseOnFire"));
  EXPECT_FALSE(shown("BgBack"));
  EXPECT_TRUE(flight().enabled());
  EXPECT_TRUE(followOn());
  EXPECT_EQ(count("heliLoop", "PlayLoop"), 2) << "the flight's loop again";
  const std::vector<double> on = times("PlayLoop3", "heliWaterSplash");
  ASSERT_EQ(on.size(), 2u);
  EXPECT_NEAR(on[1] - pressed, 10, 2 * kFrame);
  int stops = 0;
  for (const auto& j : gw.events("sound"))
    if (j.value("op", std::string()) == "StopLoop3" && j.at("t").get<double>() > pressed) {
      const double t = j.at("t").get<double>() - pressed;
      EXPECT_TRUE(std::abs(t - 5) < 2 * kFrame || std::abs(t - 15) < 2 * kFrame) << t;
      ++stops;
    }
  EXPECT_EQ(stops, 2);
}

// The button stays until it hides at 15 s, and a second press changes nothing: the task ends
// once, and the flight back is not cut short by a late end.
TEST_F(HeliContact, ASecondPressOfTheSprayButtonDoesNotRunTheTaskAgain) {
  toTask(true);
  tap("TapButton");
  gw.seconds(3);
  tap("TapButton");
  gw.seconds(13.4);  // the flight is back
  ASSERT_TRUE(shown("Controls"));
  press("Right");
  gw.seconds(1);
  release("Right");
  gw.seconds(2);  // past 15 s after the second press
  EXPECT_TRUE(shown("Helli"));
  EXPECT_FALSE(shown("TaskCover"));
  EXPECT_GT(localHeli().x, test::kHeliStartX + 5) << "never put back at its start again";
  EXPECT_EQ(count("tapDino"), 1);
  EXPECT_EQ(count("heliWaterSplash", "PlayLoop3"), 2);
}

// The ladder comes down, the man jumps onto it and rides it up, the helicopter flies off
// with him; under the cover the camera stops following and the helicopter goes back to its
// start, and 1.2 s later the flight resumes with the follow on.
TEST_F(HeliContact, TheRescueRunsItsLadderChainOnce) {
  toTask(false);
  gw.seconds(4.1);
  ASSERT_TRUE(shown("SaveButton"));
  tap("SaveButton");
  const double pressed = gw->time().time();
  EXPECT_TRUE(gm.controlhandle);
  EXPECT_FALSE(shown("SaveButtonHint"));
  EXPECT_FALSE(object("SaveButton").GetComponent<eng::Button>()->interactable);
  EXPECT_TRUE(animator("Part5").enabled());
  EXPECT_EQ(count("ladder"), 1);
  tap("SaveButton");
  EXPECT_EQ(count("tapDino"), 1) << "the button takes one press";
  auto until = [&](double t) { gw.seconds(pressed + t - gw->time().time()); };
  eng::Transform& ladder = object("Ladder").transform;
  eng::Transform& man = object("Man").transform;
  until(2.05);
  EXPECT_NEAR(ladder.localPosition.y, -6.6f, 1e-3f);
  EXPECT_EQ(man.parent(), &object("RescueTask").transform);
  until(2.55);
  EXPECT_EQ(man.parent(), &ladder);
  EXPECT_EQ(count("thiefjump", "PlayEffect2"), 1);
  until(2.85);
  EXPECT_NEAR(man.localScale.x, 0.6f, 1e-3f);
  EXPECT_EQ(count("ladder"), 2);
  until(4.85);
  EXPECT_NEAR(ladder.localPosition.y, 1, 1e-3f);
  EXPECT_EQ(count("VoiceOvers[30]"), 1);
  EXPECT_TRUE(followOn());
  EXPECT_FALSE(shown("TaskCover"));
  until(6.85);
  EXPECT_NEAR(object("RescueHeli").transform.localPosition.x, 21, 1e-3f);
  EXPECT_TRUE(shown("TaskCover"));
  EXPECT_FALSE(followOn()) << "off under the cover, in the rescue only";
  EXPECT_EQ(localHeli(), mission().pos);
  until(8.05);
  EXPECT_TRUE(followOn());
  EXPECT_TRUE(shown("Controls"));
  EXPECT_TRUE(shown("Helli"));
  EXPECT_FALSE(shown("RescueTask"));
}

// After the task the next contact lands, whatever the mission; a touch while a contact is
// being answered is not a new one, and the landing is counted once.
TEST_F(HeliContact, TheContactAfterTheTaskLandsOnce) {
  toTask(true);
  // A second touch while the task is set up changes nothing.
  target().OnTriggerEnter2D(heliCollider());
  gw.seconds(test::kCover + 0.1);
  EXPECT_EQ(count("VoiceOvers[31]"), 1);
  EXPECT_FALSE(shown("BackImage"));
  tap("TapButton");
  gw.seconds(16.3);
  flyToTarget();
  for (const char* o : {"Controls", "FlightBg", "FlightBuildings", "Helli"}) EXPECT_FALSE(shown(o)) << o;
  EXPECT_TRUE(shown("BackImage"));
  target().OnTriggerEnter2D(heliCollider());
  gw.seconds(test::kCover + kFrame);
  EXPECT_TRUE(shown("LandingSet"));
  EXPECT_FALSE(gm.controlhandle);
  target().OnTriggerEnter2D(heliCollider());
  gw.seconds(test::kLandingRun + 2.2);
  EXPECT_EQ(gm.forLoadHeli, 1);
  EXPECT_EQ(count("yay"), 1);
  EXPECT_EQ(count("VoiceOvers[31]"), 1) << "no task again";
  EXPECT_EQ(gw.sceneLoads().back(), scene::Loading.index);
  EXPECT_EQ(gm.loading, scene::MissionSelection.index);
}

// A button that hides while held is never released: whatever the child held as the
// contact came is let go, so the helicopter does not fly off on its own after the task.
TEST_F(HeliContact, ButtonsHeldThroughTheContactAreLetGo) {
  openToFlight(true);
  flight().OnDown(2);  // a second finger on the up button
  press("Right");
  for (int i = 0; i < 600 && shown("Helli"); ++i) gw.frames(1);
  ASSERT_FALSE(shown("Helli"));
  EXPECT_FALSE(flight().forup || flight().fort || flight().zooming());
  gw.seconds(test::kCover + 0.1);
  tap("TapButton");
  gw.seconds(16.3);
  ASSERT_TRUE(shown("Helli"));
  const eng::vec3 back = localHeli();
  gw.seconds(1);
  EXPECT_EQ(localHeli(), back);
  EXPECT_NEAR(gw->mainCamera()->orthographicSize, 6, 1e-4f);
}

}  // namespace
