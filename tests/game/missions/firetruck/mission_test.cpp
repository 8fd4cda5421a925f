// The fire-truck mission on a small scene built in code: the opening, the water gauge, the
// arrival, the three floors, the finish and where it leads, and the back button.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/scheduler.h"
#include "game/core/PrefKeys.h"
#include "tests/game/missions/firetruck/mission_fixture.h"

using namespace rt;
using test::MissionWorld;
using test::SoundOp;
using test::has;

namespace {

SoundOp voice(int n) { return {"effectSource4", "forVoiceOvers", "VoiceOvers[" + std::to_string(n) + "]"}; }

// Game seconds (the trace's "t") of every sound operation with this clip.
std::vector<double> timesOf(const test::GameWorld& gw, const std::string& clip) {
  std::vector<double> out;
  for (const auto& j : gw.events("sound"))
    if (j.value("clip", std::string()) == clip) out.push_back(j.at("t").get<double>());
  return out;
}

struct FireMission : ::testing::Test, MissionWorld {};

}  // namespace

TEST_F(FireMission, EachMissionShowsItsBuildingAndSaysItsLine) {
  struct Case {
    int firetruck;
    const char* shown;
    const char* other;
    int voiceOver;
  };
  for (const Case& c : {Case{0, "House", "Office", 9}, Case{1, "Office", "House", 10}}) {
    SCOPED_TRACE(c.shown);
    MissionWorld m;
    m.open(c.firetruck);
    m.gw.frames(1);
    EXPECT_TRUE(m.object(c.shown).activeSelf());
    EXPECT_FALSE(m.object(c.other).activeSelf());
    EXPECT_TRUE(has(m.gw.sounds(), voice(c.voiceOver)));
    EXPECT_EQ(m.mission().parti->cannon.get(), m.object(std::string(c.shown) + "Room0").ref().get());
    EXPECT_TRUE(m.gm.CutScene && m.gm.CutSceneStart);
    EXPECT_FALSE(m.object("Throttle").activeSelf());
    EXPECT_TRUE(m.gw->renderSettings().skybox.has_value());
  }
}

// The camera's way: down the building, a cut to the fire station under the bell, a pan,
// the way to the truck, and the drive handed to the player.
TEST_F(FireMission, TheOpeningRunsToTheDriveOnItsTimeline) {
  open();
  gw.seconds(3.5);  // half way down the building
  EXPECT_GT(camera().y, 0.5f);
  EXPECT_FALSE(object("Bell").activeSelf());
  gw.seconds(3.2);  // 6.7 s: past the fade to black; the camera is at the station
  EXPECT_TRUE(object("Bell").activeSelf());
  EXPECT_TRUE(object("Dino1").activeSelf());
  EXPECT_NEAR(camera().x, -5, 0.2f);
  EXPECT_TRUE(has(gw.sounds(), (SoundOp{"loopSource2", "PlayLoop2", "bell"})));
  EXPECT_FALSE(object("Throttle").activeSelf());
  gw.seconds(test::kToDrive + 0.1 - 6.7);
  const eng::vec3 c = camera();
  EXPECT_NEAR(c.x, 1.73f, 1e-3f);
  EXPECT_NEAR(c.y, -7.3f, 1e-3f);
  EXPECT_TRUE(object("Throttle").activeSelf());
  EXPECT_TRUE(object("Brake").activeSelf());
  EXPECT_TRUE(object("Distance").activeSelf());
  EXPECT_TRUE(object("GasHand").activeSelf());
  EXPECT_FALSE(gm.CutScene || gm.CutSceneStart);
  EXPECT_FALSE(object("BackImage").activeSelf());
  const auto ops = gw.sounds();
  EXPECT_TRUE(has(ops, (SoundOp{"loopSource2", "StopLoop2", ""})));
  EXPECT_TRUE(has(ops, (SoundOp{"loopSource3", "PlayLoop3", "fireTruckSelect"})));
  EXPECT_TRUE(has(ops, voice(0)));
  // The firefighters ride along, their station animations stopped.
  eng::GameObject& d1 = object("Dino1");
  eng::GameObject& d2 = object("Dino2");
  EXPECT_EQ(d1.transform.parent(), &object("CanonTop").transform);
  EXPECT_EQ(d2.transform.parent(), &object("Truck").transform);
  EXPECT_FALSE(d1.GetComponent<eng::Animator>()->enabled());
  EXPECT_FALSE(d2.GetComponent<eng::Animator>()->enabled());
  gw.seconds(0.4);
  EXPECT_NEAR(d1.transform.localPosition.x, -0.4f, 1e-4f);
  EXPECT_NEAR(d1.transform.localScale.x, -0.9f, 1e-4f);
  EXPECT_NEAR(d2.transform.localPosition.x, 2.334f, 1e-4f);
  EXPECT_NEAR(d2.transform.localScale.y, 0.5f, 1e-4f);
}

TEST_F(FireMission, FireSoundAtOneAndAHalfSecondsAndTheSlideExactlyTwice) {
  gm.racePress = true;
  open();
  gw.seconds(test::kToDrive + 2);
  const std::vector<double> fire = timesOf(gw, "fire");
  ASSERT_EQ(fire.size(), 1u);
  EXPECT_NEAR(fire[0], 1.5, 0.02);
  // The camera is placed at the station when the fade to black ends, 6.6 s in.
  const std::vector<double> slides = timesOf(gw, "dinoSlide");
  ASSERT_EQ(slides.size(), 2u);
  EXPECT_NEAR(slides[0], 6.6 + 5, 0.05);
  EXPECT_NEAR(slides[1], 6.6 + 6.2, 0.05);
  EXPECT_EQ(mission().slideSounds(), 2);
  EXPECT_FALSE(object("GasHand").activeSelf()) << "no gas hint once the gas has been used";
}

// 0.05 at a time in single precision: the eighteenth step lands just above 0.9, so the
// nineteenth pickup changes nothing. Pickups after the drive still count.
TEST_F(FireMission, TheGaugeGrowsEighteenTimesAtMost) {
  open();
  gw.frames(1);
  FiretruckStart& m = mission();
  auto& splash = *object("Splash").GetComponent<test::EnableProbe>();
  const int enablesAtStart = splash.enables;
  const size_t tweensAtStart = gw->tweens().activeCount();
  for (int i = 1; i <= 17; ++i) m.OnPickingWater();
  m.OnReachingEnd();  // the arrival does not stop the filling
  m.OnPickingWater();
  EXPECT_FLOAT_EQ(m.gaugeTarget(), [] {
    float f = 0;
    for (int i = 0; i < 18; ++i) f += 0.05f;
    return f;
  }());
  EXPECT_GT(m.gaugeTarget(), 0.9f);
  EXPECT_EQ(splash.enables - enablesAtStart, 18);
  const size_t tweens = gw->tweens().activeCount();
  m.OnPickingWater();
  EXPECT_EQ(splash.enables - enablesAtStart, 18) << "the nineteenth restarts no splash";
  EXPECT_EQ(gw->tweens().activeCount(), tweens) << "and starts no tween";
  EXPECT_GT(tweens, tweensAtStart);
  gw.seconds(1.1);
  EXPECT_NEAR(object("Gauge").transform.localScale.y, m.gaugeTarget(), 1e-5f);
}

TEST_F(FireMission, ArrivalPutsTheCameraAtTheBuildingAndArmsTheFirstFloor) {
  open();
  untilDrive();
  gw.clearTrace();
  mission().OnReachingEnd();
  EXPECT_TRUE(gm.CutScene && gm.CutSceneStart);
  EXPECT_FALSE(object("Throttle").activeSelf());
  EXPECT_TRUE(object("Endpoint").activeSelf());
  EXPECT_TRUE(object("BuildingHand").activeSelf());
  EXPECT_FALSE(room(0).enabled());
  gw.seconds(test::kToFirstFloor + 0.1);
  EXPECT_NEAR(camera().x, 271, 1e-3f);
  EXPECT_NEAR(camera().y, 0, 1e-3f);
  EXPECT_NEAR(object("CanonTop").transform.localPosition.y, 1.25f, 1e-4f);
  EXPECT_TRUE(room(0).enabled());
  EXPECT_FALSE(room(1).enabled());
  EXPECT_TRUE(has(gw.sounds(), voice(5)));
  EXPECT_TRUE(object("BackImage").activeSelf()) << "the image stays, cleared";
}

// Ten flames change nothing; the eleventh puts the floor out, once; the twelfth starts a new
// count. Hits on anything but a flame count for nothing.
TEST_F(FireMission, TheEleventhFlameReportsTheFloorAndTheTwelfthStartsANewCount) {
  open();
  untilFirstFloor();
  OnCollisionFire& j = jet();
  eng::GameObject& wall = gw->createObject("Wall");
  j.OnParticleCollision(wall);
  EXPECT_TRUE(wall.activeSelf());
  EXPECT_EQ(j.counter, 0);
  auto& flames = mission().FireChoosed[0]->transform.children();
  for (int i = 0; i < 10; ++i) j.OnParticleCollision(flames[i]->gameObject());
  EXPECT_EQ(j.counter, 10);
  EXPECT_FALSE(mission().done());
  EXPECT_FALSE(flames[3]->gameObject().activeSelf());
  EXPECT_TRUE(mission().FireChoosed[0]->activeSelf());
  object("Jet").GetComponent<eng::ParticleSystem>()->Play();
  j.OnParticleCollision(flames[10]->gameObject());
  EXPECT_EQ(j.counter, 0);
  EXPECT_TRUE(mission().done());
  EXPECT_FALSE(room(0).enabled());
  EXPECT_FALSE(mission().FireChoosed[0]->activeSelf());
  EXPECT_FALSE(object("Jet").GetComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_EQ(mission().localCounter, 1);
  // A flame of the next floor, hit during the transition, takes no water: it burns on and
  // counts for nothing; a report made then is ignored while the cannon moves.
  eng::GameObject& next = mission().FireChoosed[1]->transform.child(0).gameObject();
  j.OnParticleCollision(next);
  EXPECT_EQ(j.counter, 0);
  EXPECT_TRUE(next.activeSelf());
  mission().OnFireExtinguish();
  EXPECT_EQ(mission().localCounter, 1) << "ignored during the transition";
}

TEST_F(FireMission, SteamPuffsAppearWhereFlamesWentOut) {
  open();
  untilFirstFloor();
  eng::GameObject& flame = mission().FireChoosed[0]->transform.child(4).gameObject();
  const size_t before = gw->allObjects().size();
  jet().OnParticleCollision(flame);
  ASSERT_EQ(gw->allObjects().size(), before + 1);
  eng::GameObject& puff = *gw->allObjects().back();
  EXPECT_TRUE(puff.activeInHierarchy());
  EXPECT_EQ(puff.transform.parent(), nullptr);
  EXPECT_NEAR(puff.transform.position().x, flame.transform.position().x, 1e-4f);
  EXPECT_NEAR(puff.transform.position().y, flame.transform.position().y, 1e-4f);
}

TEST_F(FireMission, FloorByFloorToTheCelebration) {
  struct Step {
    float cameraY, canonTopY;
    int voiceOver;
  };
  const Step steps[] = {{10.34f, 9.5f, 2}, {19, 18, 29}};
  open();
  untilFirstFloor();
  for (int f = 0; f < 2; ++f) {
    SCOPED_TRACE(f);
    gw.clearTrace();
    putOutFloor(f);
    EXPECT_TRUE(has(gw.sounds(), voice(steps[f].voiceOver)));
    gw.seconds(1.15);  // the camera is up, the ladder on its way
    EXPECT_NEAR(camera().y, steps[f].cameraY, 1e-3f);
    EXPECT_TRUE(mission().done());
    EXPECT_FALSE(room(f + 1).enabled()) << "no presses count before the cannon is there";
    gw.seconds(1.3);
    EXPECT_NEAR(object("CanonTop").transform.localPosition.y, steps[f].canonTopY, 1e-4f);
    EXPECT_FALSE(mission().done());
    EXPECT_TRUE(room(f + 1).enabled());
    EXPECT_EQ(mission().parti->cannon.get(), mission().BuildingChoosed[f + 1].get());
  }
  gw.clearTrace();
  putOutFloor(2);
  EXPECT_FALSE(object("Body").GetComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_TRUE(object("BodyBurned").activeSelf());
  EXPECT_FALSE(object("Window").GetComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_TRUE(object("WindowBroken").activeSelf());
  EXPECT_EQ(pref(keys::HouseComplete), 0) << "written when the camera is down";
  gw.seconds(test::kToCelebration + 0.1);
  EXPECT_NEAR(camera().y, 0, 1e-3f);
  EXPECT_NEAR(object("CanonTop").transform.localPosition.y, -0.75f, 1e-4f);
  EXPECT_EQ(pref(keys::HouseComplete), 1);
  EXPECT_EQ(gm.levelControl, 1);
  EXPECT_FALSE(gm.home || gm.office || gm.CutScene);
  EXPECT_TRUE(gm.CutSceneStart);
  EXPECT_TRUE(object("Party").GetComponent<eng::ParticleSystem>()->isPlaying());
  const auto ops = gw.sounds();
  EXPECT_TRUE(has(ops, (SoundOp{"effectSource2", "PlayEffect2", "winLevel"})));
  EXPECT_TRUE(has(ops, (SoundOp{"effectSource3", "PlayEffect3", "yay"})));
  mission().OnFireExtinguish();
  EXPECT_EQ(mission().localCounter, 3) << "a report after the last floor is ignored";
  EXPECT_TRUE(gw.sceneLoads().empty());
  gw.seconds(3);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{7}));
  EXPECT_EQ(gm.loading, 5);
}

// Three finishes in one launch: mission selection, then vehicle selection with the police
// car unlocked, then mission selection again. Each goes through the loading scene.
TEST(FireMissionFinishes, TheLevelControlTableOverThreeFinishes) {
  MissionWorld m;
  struct Expect {
    int loading, levelControlAfter, policeUnlock;
  };
  const Expect expect[] = {{5, 1, 0}, {1, 0, 1}, {5, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    m.open(i % 2);
    m.finish();
    m.gw.clearTrace();
    m.gw.seconds(3.05);
    EXPECT_EQ(m.gw.sceneLoads(), (std::vector<int>{7})) << "through the loading scene";
    EXPECT_EQ(m.gm.loading, expect[i].loading);
    EXPECT_EQ(m.gm.levelControl, expect[i].levelControlAfter);
    EXPECT_EQ(m.pref(keys::PoliceCarUnlock), expect[i].policeUnlock);
    EXPECT_EQ(m.pref(keys::HouseComplete), 1) << "the office counts as a finish too";
  }
}

// The unlock the second finish earns is on disk from the finish itself: the back button in
// the 3 s before the mission leads on does not lose it. The first finish unlocks nothing.
TEST(FireMissionFinishes, TheSecondFinishUnlocksThePoliceCarEvenWhenLeftByTheBackButton) {
  MissionWorld m;
  m.open(0);
  m.finish();
  EXPECT_EQ(m.pref(keys::PoliceCarUnlock), 0);
  m.mission().forBack();
  m.gw.frames(1);
  m.open(1);
  m.finish();
  EXPECT_EQ(m.gm.levelControl, 2);
  EXPECT_EQ(m.pref(keys::PoliceCarUnlock), 1) << "written at the finish";
  m.gw.seconds(1);
  m.gw.clearTrace();
  m.mission().forBack();
  m.gw.frames(1);
  EXPECT_EQ(m.gw.sceneLoads(), (std::vector<int>{7}));
  EXPECT_EQ(m.gm.loading, 5) << "the back button still leads to mission selection";
  EXPECT_EQ(m.pref(keys::PoliceCarUnlock), 1);
}

// A second finish left by the back button before it leads on leaves the count at 2; the next
// finish of the launch counts 3 and still leads on, to mission selection.
TEST_F(FireMission, AFinishPastTheSecondLeadsToMissionSelection) {
  gm.levelControl = 2;
  open();
  finish();
  EXPECT_EQ(gm.levelControl, 3);
  gw.clearTrace();
  gw.seconds(3.05);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{7}));
  EXPECT_EQ(gm.loading, 5);
  EXPECT_EQ(pref(keys::PoliceCarUnlock), 0);
}

// The back button at any moment: to mission selection through the loading scene, with
// nothing of the mission going on in the next scene: no tween, delayed call or sound.
TEST_F(FireMission, BackInEveryPhaseLeavesNothingRunning) {
  struct Phase {
    const char* name;
    std::function<void(MissionWorld&)> reach;
  };
  const Phase phases[] = {
      {"opening, camera going down", [](MissionWorld& m) { m.gw.seconds(2); }},
      {"black between building and station", [](MissionWorld& m) { m.gw.seconds(6.3); }},
      {"at the station, before the slide", [](MissionWorld& m) { m.gw.seconds(8); }},
      {"drive", [](MissionWorld& m) { m.untilDrive(); }},
      {"arrival fade",
       [](MissionWorld& m) {
         m.untilDrive();
         m.mission().OnReachingEnd();
         m.gw.seconds(0.3);
       }},
      {"first floor", [](MissionWorld& m) { m.untilFirstFloor(); }},
      {"floor transition",
       [](MissionWorld& m) {
         m.untilFirstFloor();
         m.putOutFloor(0);
         m.gw.seconds(0.5);
       }},
      {"celebration",
       [](MissionWorld& m) {
         m.finish();
         m.gw.seconds(1);
       }},
  };
  // The loading scene's own motion (its wheel) is all that may run after the load.
  const size_t loadingTweens = [] {
    test::GameWorld g;
    EXPECT_TRUE(g->loadSceneNow("Loading"));
    g.frames(1);
    return g->tweens().activeCount();
  }();
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    MissionWorld m;
    m.open();
    p.reach(m);
    const int levelControl = m.gm.levelControl;
    m.gw.clearTrace();
    m.mission().forBack();
    m.gw.frames(1);
    EXPECT_EQ(m.gw.sceneLoads(), (std::vector<int>{7}));
    EXPECT_EQ(m.gw->activeScene().name, "Loading");
    EXPECT_EQ(m.gm.loading, 5);
    EXPECT_TRUE(has(m.gw.sounds(), (SoundOp{"effectSource2", "PlayEffect2", "buttonClicked"})));
    EXPECT_EQ(m.gw->tweens().activeCount(), loadingTweens);
    m.gw.clearTrace();
    m.gw.seconds(1.7);  // the loading scene's wait, short of its own load
    for (const SoundOp& s : m.gw.sounds()) ADD_FAILURE() << "a sound after the load: " << s;
    EXPECT_TRUE(m.gw.sceneLoads().empty());
    EXPECT_EQ(m.gm.levelControl, levelControl);
    EXPECT_EQ(m.pref(keys::PoliceCarUnlock), 0);
  }
}
