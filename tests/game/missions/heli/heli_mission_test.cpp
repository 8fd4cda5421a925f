// The helicopter missions' flow on a small scene built in code: the two intros and the
// take-off on their timelines, the flight handed to the child, the landing and where each
// landing of a launch leads, and the back button at any moment.
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "engine/tween/tween_manager.h"
#include "tests/game/missions/heli/heli_fixture.h"

using namespace rt;
using test::HeliWorld;
using test::kFrame;

namespace {

struct Moment {
  double at;  // seconds after the scene's first frame
  const char* op;
  const char* clip;
};

// Every sound operation of the list happens once, at its moment (two frames either way).
void expectTimeline(HeliWorld& h, double start, const std::vector<Moment>& plan) {
  for (const Moment& m : plan) {
    SCOPED_TRACE(testing::Message() << m.op << " " << m.clip << " at " << m.at);
    const std::vector<double> t = h.times(m.op, m.clip);
    ASSERT_FALSE(t.empty());
    bool found = false;
    for (double x : t) found = found || std::abs(x - start - m.at) <= 2 * kFrame;
    EXPECT_TRUE(found) << "first at " << t.front() - start;
  }
}

// The take-off, from its start.
std::vector<Moment> takeOffPlan(double s, bool home) {
  return {{s, "PlayLoop2", "heliLoop"},
          {s + 3, "PlayLoop", "dinoFootSteps"},
          {s + 8, "forVoiceOvers", home ? "VoiceOvers[23]" : "VoiceOvers[24]"},
          {s + 8, "PlayEffect", "thiefjump"},
          {s + 9, "StopLoop2", ""},
          {s + 9, "PlayEffect", "heliStart"},
          {s + 18.75, "PlayLoop", "heliLoop"},
          {s + 8 + (home ? 15 : 12), "forVoiceOvers", home ? "VoiceOvers[25]" : "VoiceOvers[26]"}};
}

struct HeliMission : ::testing::Test, HeliWorld {};

TEST_F(HeliMission, EachIntroAndTheTakeOffRunOnTheirTimelines) {
  struct Case {
    bool home;
    double intro;
    std::vector<Moment> plan;
  };
  const Case cases[] = {
      {true, test::kHouseIntro,
       {{0, "PlayLoop", "fire"},
        {2, "forVoiceOvers", "VoiceOvers[9]"},
        {4, "PlayLoop2", "heliWaterSplash"},
        {4, "StopLoop", ""},
        {8, "StopLoop2", ""},
        {9, "PlayLoop3", "fire"},
        {15.25, "StopLoop3", ""}}},
      {false, test::kRoofIntro,
       {{1, "PlayLoop", "fire"}, {2, "forVoiceOvers", "VoiceOvers[22]"}, {7, "StopLoop", ""}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.home ? "fire" : "rescue");
    HeliWorld h;
    h.open(k.home);
    h.gw.frames(1);
    const double start = h.gw->time().time();
    EXPECT_EQ(h.shown("HouseScene"), k.home);
    EXPECT_EQ(h.shown("RoofTop"), !k.home);
    EXPECT_FALSE(h.shown("FlightSet"));
    EXPECT_TRUE(h.gw->renderSettings().skybox.has_value());
    h.gw.seconds(k.intro + test::kTakeOff - 2 * kFrame);
    EXPECT_FALSE(h.shown("Controls")) << "no flight before the take-off ends";
    EXPECT_FALSE(h.shown("Helli"));
    h.gw.seconds(20);
    expectTimeline(h, start, k.plan);
    expectTimeline(h, start, takeOffPlan(k.intro, k.home));
  }
}

TEST_F(HeliMission, TheHouseIntroShowsTheFighterSprayingAndTheInsideOfTheHouse) {
  open(true);
  gw.frames(1);
  gw.seconds(4.1);
  EXPECT_NEAR(object("Truck").transform.localPosition.x, 7.5f, 1e-4f);
  EXPECT_NEAR(object("Fighter").transform.localPosition.y, -3, 1e-4f);
  EXPECT_NEAR(object("Fighter").transform.localScale.x, 0.5f, 1e-4f);
  EXPECT_TRUE(object("FighterJet").GetComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(animator("Fighter").enabled());
  EXPECT_TRUE(shown("BgBack"));
  gw.seconds(5);  // 9.1 s
  EXPECT_FALSE(shown("HouseScene"));
  EXPECT_TRUE(shown("HouseInside"));
  gw.seconds(6.5);  // 15.6 s
  EXPECT_FALSE(shown("HouseInside"));
  EXPECT_TRUE(shown("TakingOff"));
}

TEST_F(HeliMission, TheTakeOffBoardsThePilotAndHandsTheFlightToTheChild) {
  open(false);
  gw.frames(1);
  // The direction buttons are not there yet: a press where they will be flies nothing.
  gw.seconds(2);
  for (const char* b : {"Right", "Up"}) {
    press(b);
    gw.seconds(0.5);
    release(b);
  }
  gw.seconds(test::kRoofIntro + 9.1 - 3 - 4 * kFrame);
  EXPECT_FALSE(flight().fort || flight().forup);
  EXPECT_EQ(object("Helli").transform.localPosition, eng::vec3(test::kHeliStartX, test::kHeliStartY, 0));
  eng::GameObject& pilot = object("Pilot1");
  EXPECT_EQ(pilot.transform.parent(), &object("TakeOffBody").transform);
  EXPECT_NEAR(pilot.transform.localScale.x / object("TakeOffBody").transform.lossyScale().x, -0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(animator("Wing1").speed, 1.3f);
  EXPECT_FLOAT_EQ(animator("Wing2").speed, 1);
  EXPECT_TRUE(animator("Wing2").isInState("tyreforward"));
  gw.seconds(9.75);
  EXPECT_NEAR(object("TakeOffMover").transform.position().x, 15, 1e-3f);
  EXPECT_NEAR(object("TakeOffMover").transform.localPosition.y, 1.18f, 1e-3f);
  EXPECT_TRUE(animator("TakeOffBody").enabled());
  for (const char* o : {"Helli", "Controls", "FlightBg", "FlightBuildings", "FlightSet", "FlightFire", "FlyHand"})
    EXPECT_TRUE(shown(o)) << o;
  EXPECT_FALSE(shown("TakingOff"));
  EXPECT_FALSE(shown("BgBack"));
  EXPECT_TRUE(followOn());
  EXPECT_EQ(mission().pos, eng::vec3(test::kHeliStartX, test::kHeliStartY, 0));
}

// The landing: 9.2 s to the celebration, then the counter of the launch decides: the first
// and third lead to mission selection (the rescue unlocked at the first), the second to
// vehicle selection.
TEST_F(HeliMission, ThreeLandingsInOneLaunchLeadByTheCounter) {
  struct Case {
    bool home;
    int counter, loading;
  };
  const Case cases[] = {{true, 1, scene::MissionSelection.index},
                        {false, 0, scene::VehicleSelection.index},
                        {true, 1, scene::MissionSelection.index}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    open(cases[i].home);
    gw.frames(1);
    gw.clearTrace();
    gm.controlhandle = true;
    const double start = gw->time().time();
    mission().Landingdo();
    EXPECT_FALSE(gm.controlhandle);
    gw.seconds(test::kLandingRun - 2 * kFrame);
    EXPECT_FALSE(shown("Party"));
    EXPECT_EQ(gm.forLoadHeli, i % 2);
    gw.seconds(4 * kFrame);
    EXPECT_TRUE(shown("Party"));
    EXPECT_EQ(gm.forLoadHeli, cases[i].counter);
    EXPECT_EQ(pref(keys::heliSaveBoy), 1);
    EXPECT_NEAR(object("Pilot2").transform.localPosition.x, 38, 1e-3f);
    EXPECT_NEAR(object("Pilot2").transform.localScale.x, -2, 1e-3f);
    EXPECT_FALSE(animator("LandingBody").enabled());
    expectTimeline(*this, start, {{7.2, "PlayEffect3", "thiefjump"}, {7.2, "PlayLoop2", "dinoFootSteps"},
                                  {9.2, "PlayEffect", "yay"}});
    EXPECT_TRUE(gw.sceneLoads().empty());
    gw.seconds(2.1);
    EXPECT_EQ(gw.sceneLoads(), std::vector<int>{scene::Loading.index});
    EXPECT_EQ(gm.loading, cases[i].loading);
  }
}

TEST_F(HeliMission, ALandingCalledTwiceCountsOnce) {
  open(true);
  gw.frames(1);
  mission().Landingdo();
  gw.seconds(0.5);
  mission().Landingdo();
  gw.seconds(test::kLandingRun + 3);
  EXPECT_EQ(gm.forLoadHeli, 1);
  EXPECT_EQ(count("yay"), 1);
}

// The back button, at any moment, goes straight to mission selection; nothing of the scene
// runs on after it (no second load, no sound, no count).
TEST_F(HeliMission, TheBackButtonAtAnyMomentLeavesAtOnceAndForGood) {
  struct Case {
    const char* when;
    double after;  // seconds after the phase is reached
    int phase;     // 0 intro, 1 take-off, 2 flight, 3 task, 4 landing
  };
  const Case cases[] = {{"intro", 3, 0},   {"take-off", 5, 1}, {"flight", 1, 2},
                        {"task", 5, 3},    {"landing", 3, 4},  {"celebration", test::kLandingRun + 1, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.when);
    HeliWorld h;
    h.open(true);
    h.gw.frames(1);
    if (k.phase == 1) h.gw.seconds(test::kHouseIntro);
    if (k.phase >= 2) h.gw.seconds(test::kHouseIntro + test::kTakeOff + 0.1);
    if (k.phase >= 3) {
      h.flyToTarget();
      h.gw.seconds(test::kCover + 0.1);
      h.tap("TapButton");
    }
    if (k.phase >= 4) {
      h.gw.seconds(16.3);
      h.flyToTarget();
      h.gw.seconds(test::kCover + 0.1);
    }
    h.gw.seconds(k.after);
    ASSERT_EQ(h.gw.sceneLoads(), std::vector<int>{scene::Helicopter.index}) << "still in the scene";
    h.gw.clearTrace();
    const int counted = h.gm.forLoadHeli;
    h.tap("BackButton");
    EXPECT_EQ(h.gw.sceneLoads(), std::vector<int>{scene::MissionSelection.index});
    const size_t sounds = h.gw.sounds().size();
    h.gw.seconds(30);
    EXPECT_EQ(h.gw.sceneLoads(), std::vector<int>{scene::MissionSelection.index});
    EXPECT_EQ(h.gw.sounds().size(), sounds);
    EXPECT_EQ(h.gm.forLoadHeli, counted);
    EXPECT_EQ(h.gw->tweens().activeCount(), 0u);
  }
}

// The celebration's way out, due in the very frame of the back press, finds the scene on its
// way out: one load, to mission selection.
TEST_F(HeliMission, StepsDueInTheFrameOfTheBackPressDoNothing) {
  open(true);
  gw.frames(1);
  mission().Landingdo();
  gw.seconds(test::kLandingRun + 1);
  ASSERT_EQ(gm.forLoadHeli, 1);
  gw.clearTrace();
  mission().forBack();
  mission().forLoad1();
  gw.frames(1);
  EXPECT_EQ(gw.sceneLoads(), std::vector<int>{scene::MissionSelection.index});
  EXPECT_EQ(gm.forLoadHeli, 1);
}

}  // namespace
