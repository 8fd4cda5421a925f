// The run manager: distance, the end of the run at x = 400, the milestones and their
// records per level, the award pop-up's timing, coins, the lost-run sequences and the
// scene-leaving buttons.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <map>

#include "engine/platform/prefs.h"
#include "tests/game/driving/run_fixture.h"

using namespace rt;
using test::RunScene;

// Walks the car up to the limit one unit a frame to show that 399 is still on the road and 400
// itself ends the run. Reaching the end loads the next scene and plays two sounds, but pays
// nothing.
TEST(RunManager, TheRunEndsWhenTheCarReachesX400WithNoCoinsOnTheWay) {
  RunScene s;
  s.gw->prefs().SetInt("Coins", 250);
  s.start(390);
  s.gw.frames(2);
  // Drops the loads and sounds of the start, so the lists below hold only what the drive causes.
  s.gw.clearTrace();
  for (int i = 0; i < 9; ++i) {
    s.setX(391 + i);
    s.gw.frames(1);
  }
  EXPECT_TRUE(s.gw.sceneLoads().empty());
  EXPECT_EQ(s.text("Canvas/Distance"), "399");
  s.setX(400);
  s.gw.frames(1);
  EXPECT_EQ(s.gw.sceneLoads(), (std::vector<int>{test::kJailScene}));
  const std::vector<test::SoundOp> sounds = s.gw.sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].source, "effectSource");
  // Only the start of the clip's name is checked, so any cheersVO clip will do.
  EXPECT_EQ(sounds[0].clip.rfind("cheersVO", 0), 0u) << sounds[0];
  EXPECT_EQ(sounds[1], (test::SoundOp{"loopSource3", "PlayLoop3", "winLevel"}));
  EXPECT_EQ(s.gw->prefs().GetInt("Coins"), 250);
}

TEST(RunManager, DistanceTextIsTheXRoundedDownAndTheBarTheX) {
  RunScene s;
  s.start(0);
  s.gw.frames(1);
  // The bar's maximum is the level length of 4500 that the scene builder sets.
  EXPECT_EQ(s.gw->findAny("Canvas/DistanceBar")->GetComponent<eng::Slider>()->maxValue(), 4500);
  // Just short of 400, so the run goes on, and the fraction separates rounding down from rounding
  // to nearest: the text reads 399 while the bar keeps 399.9.
  s.setX(399.9f);
  s.gw.frames(1);
  EXPECT_EQ(s.text("Canvas/Distance"), "399");
  EXPECT_NEAR(s.gw->findAny("Canvas/DistanceBar")->GetComponent<eng::Slider>()->value(), 399.9f, 1e-3);
}

// A car that reverses behind the start line reads 0, never a negative distance.
TEST(RunManager, TheDistanceTextIsNeverNegative) {
  // Plain rounding down would turn -0.4 into -1, so anything behind the line has to be held at 0.
  const std::pair<float, const char*> cases[] = {{12.7f, "12"}, {0.4f, "0"}, {-0.4f, "0"}, {-130.2f, "0"}};
  RunScene s;
  s.start(0);
  s.gw.frames(1);
  for (const auto& [x, shown] : cases) {
    s.setX(x);
    s.gw.frames(1);
    EXPECT_EQ(s.text("Canvas/Distance"), shown) << "x " << x;
  }
}

// A car that falls far below where the run started (off the end of a road) has left the
// world: the lost menu shows at once and the game freezes. Dips on the road lose nothing.
TEST(RunManager, ACarThatLeavesTheWorldLosesTheRun) {
  RunScene s;
  s.start(0);
  // The manager gets its first frames with the car at y = 0, the height from which the fall is
  // measured.
  s.gw.frames(2);
  eng::Transform& car = s.gw->find("Car")->transform;
  // One unit short of the limit; the second move goes one unit past it. x is the same both times,
  // so only the height makes the difference.
  car.setLocalPosition({-30, -GameManager1::kFallDepth + 1, 0});
  s.gw.frames(2);
  EXPECT_FALSE(s.shown("Canvas/YouLost")) << "a deep dip is still the world";
  EXPECT_FALSE(s.run().fellOut());
  car.setLocalPosition({-30, -GameManager1::kFallDepth - 1, 0});
  s.gw.frames(1);
  EXPECT_TRUE(s.run().fellOut());
  EXPECT_TRUE(s.shown("Canvas/YouLost"));
  EXPECT_EQ(s.gw->time().timeScale(), 0);
  // Falling out shows the menu in place and loads no other scene.
  EXPECT_EQ(s.gw->activeScene().index, test::kRunScene) << "the run waits on its lost menu";
}

TEST(RunManager, StartShowsTheHighestRecordOfTheLevelAndTheSavedCoins) {
  struct Case {
    int level;
    std::map<std::string, int> keys;
    const char* shown;
  };
  // A key is c, then the milestone, then the level, with nothing between them: c5000 is milestone
  // 500 at level 0, c15007 is 1500 at level 7 and c200012 is 2000 at level 12. Only the value 3
  // counts as reached, so a 2 shows nothing, and level 7 ignores a record of level 0. With several
  // records the highest is shown.
  const Case cases[] = {
      {0, {{"c10000", 3}}, "Record:1000"},
      {0, {{"c5000", 3}, {"c10000", 3}}, "Record:1000"},
      {0, {{"c5000", 3}, {"c40000", 3}}, "Record:4000"},
      {0, {{"c5000", 2}}, ""},
      {7, {{"c5000", 3}}, ""},
      {7, {{"c5007", 3}, {"c15007", 3}}, "Record:1500"},
      {12, {{"c200012", 3}}, "Record:2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    RunScene s;
    s.gw->prefs().SetInt("SelectedLevel", c.level);
    s.gw->prefs().SetInt("Coins", 77);
    for (const auto& [k, v] : c.keys) s.gw->prefs().SetInt(k, v);
    s.start(0);
    // Loading alone does not start the manager; its first frame does, and only then are the texts
    // filled in.
    EXPECT_FALSE(s.run().started());
    s.gw.frames(1);
    EXPECT_TRUE(s.run().started());
    EXPECT_EQ(s.text("Canvas/Coins"), "77");
    EXPECT_EQ(s.text("Canvas/LastRecord"), c.shown);
  }
}

// A milestone pays when x is inside its window, the one before it is recorded for this level and
// it is not yet recorded itself. Each case places the car once and runs a single frame, so all the
// effects must come from that frame.
TEST(RunManager, MilestonesFireByTheirWindowAndTheRecordBefore) {
  struct Case {
    const char* name;
    int level;
    std::vector<std::string> records;  // milestones reached before, at this level
    float x;
    int coinsAdded;
    std::vector<std::string> written;  // record keys written by the run
    const char* award;
    const char* record;
    bool win;
  };
  // At 3800 the windows of 3500 and 4000 are both open. The record of 3000 lets 3500 pay 7000, and
  // the record this writes lets 4000 pay 8000 in the same frame. The win adds 30000, which makes
  // 45000 on top of the saved 100. The texts show the later award.
  const Case cases[] = {
      {"the first milestone", 0, {}, 600, 1000, {"c5000"}, "1000 Coins Awarded", "Record:500", false},
      {"its window ends at 1000", 0, {}, 1000, 0, {}, "", "", false},
      {"the second needs the first", 0, {}, 1200, 0, {}, "", "", false},
      {"the second after the first", 3, {"c500"}, 1200, 2000, {"c10003"}, "2000 Coins Awarded", "Record:1000", false},
      {"a milestone reached is not paid again", 0, {"c500"}, 700, 0, {}, "", "Record:500", false},
      {"3800 after 3000: the last two and the bonus", 0,
       {"c500", "c1000", "c1500", "c2000", "c2500", "c3000"}, 3800, 7000 + 8000 + 30000, {"c35000", "c40000"},
       "8000 Coins Awarded", "Record:4000", true},
      {"the last window starts at 3700", 0,
       {"c500", "c1000", "c1500", "c2000", "c2500", "c3000", "c3500"}, 3700, 8000 + 30000, {"c40000"},
       "8000 Coins Awarded", "Record:4000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunScene s(/*withJail=*/false);  // the scene stays to be read
    s.gw->prefs().SetInt("SelectedLevel", c.level);
    s.gw->prefs().SetInt("Coins", 100);
    for (const std::string& r : c.records) s.gw->prefs().SetInt(r + std::to_string(c.level), 3);
    s.start(0);
    // One frame at x = 0 first, so that the manager has read the records and coins before the
    // jump.
    s.gw.frames(1);
    s.gw.clearTrace();
    s.setX(c.x);
    s.gw.frames(1);
    EXPECT_EQ(s.run().coins(), 100 + c.coinsAdded);
    EXPECT_EQ(s.gw->prefs().GetInt("Coins"), 100 + c.coinsAdded) << "written at once";
    std::vector<std::string> written;
    // Collects the record keys in the order they were written. The coin total is saved through the
    // same store, so its events are left out.
    for (const auto& e : s.gw.events("pref"))
      if (e.at("key") != "Coins") {
        written.push_back(e.at("key"));
        EXPECT_EQ(e.at("value"), 3);
      }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(s.shown("Canvas/AwardBox"), c.coinsAdded > 0);
    EXPECT_EQ(s.award(), c.coinsAdded > 0);
    EXPECT_EQ(s.text("Canvas/AwardBox/AwardText"), c.award);
    EXPECT_EQ(s.text("Canvas/LastRecord"), c.record);
    EXPECT_EQ(s.shown("Canvas/YouWin"), c.win);
    // The win also stops the car by taking its body out of the simulation's forces.
    EXPECT_EQ(s.gw->find("Car")->GetComponent<eng::Rigidbody2D>()->isKinematic(), c.win);
    EXPECT_TRUE(s.gw->log().containsPart("JailScene")) << "x is past 400: the run ends too";
  }
}

TEST(RunManager, AWinWithNoObjectTaggedPlayerLeftIsOneLogLine) {
  // The seven milestones before the last are recorded as reached, so 3800 pays only the last one
  // and the win bonus.
  RunScene s(/*withJail=*/false);
  for (const char* r : {"c500", "c1000", "c1500", "c2000", "c2500", "c3000", "c3500"})
    s.gw->prefs().SetInt(std::string(r) + "0", 3);
  s.start(0);
  s.gw.frames(1);
  s.gw->find("Car")->tag = "Untagged";  // the manager keeps the car it found
  s.gw->log().clear();
  s.setX(3800);
  s.gw.frames(1);
  EXPECT_TRUE(s.shown("Canvas/YouWin"));
  // No coins were saved, so this is the whole sum. The menu and the coins come before the step
  // that needs the tag, and are kept when it fails.
  EXPECT_EQ(s.run().coins(), 8000 + 30000);
  EXPECT_FALSE(s.gw->find("Car")->GetComponent<eng::Rigidbody2D>()->isKinematic());
  EXPECT_EQ(s.gw->log().errorCount(), 1);
  EXPECT_TRUE(s.gw->log().containsPart("GameManager1"));
}

TEST(RunManager, EachAwardHidesThePopUpOnItsOwnClock) {
  RunScene s(/*withJail=*/false);
  s.start(0);
  s.gw.frames(1);
  s.setX(600);
  s.gw.frames(1);
  const double first = s.gw->time().time();
  ASSERT_TRUE(s.award());
  // The second award comes about 2 s into the first one's sequence.
  s.gw.seconds(2);
  s.setX(1200);
  s.gw.frames(1);
  EXPECT_EQ(s.text("Canvas/AwardBox/AwardText"), "2000 Coins Awarded");
  // Waits are counted from the first award, not from the last step, so small frame errors do not
  // add up. The second award is only about 1 s old here.
  s.gw.seconds(first + 3.05 - s.gw->time().time());
  EXPECT_FALSE(s.award()) << "the first award's sequence lowers it 3 s after the first";
  EXPECT_TRUE(s.shown("Canvas/AwardBox"));
  // About 4 s into the second award, which does not prolong the first one's 6 s.
  s.gw.seconds(first + 6.05 - s.gw->time().time());
  EXPECT_FALSE(s.shown("Canvas/AwardBox")) << "and hides the pop-up 6 s after the first";
  EXPECT_TRUE(s.gw->log().containsPart("JailScene")) << "the unknown scene was reported";
}

TEST(RunManager, CoinsBounceTheCoinTextAndAreSavedAtOnce) {
  RunScene s;
  s.gw->prefs().SetInt("Coins", 5);
  s.start(0);
  s.gw.frames(1);
  eng::Transform& t = s.gw->findAny("Canvas/Coins")->transform;
  // Read before the coins are added, as the base that the bounce must return to.
  const float y = t.localScale.y;
  s.run().AddCoin(100);
  EXPECT_NEAR(t.localScale.y, y + 0.7f, 1e-5);
  EXPECT_EQ(s.text("Canvas/Coins"), "105");
  EXPECT_EQ(s.gw->prefs().GetInt("Coins"), 105);
  // Long enough for the bounce to be over.
  s.gw.frames(3);  // 0.05 s
  EXPECT_NEAR(t.localScale.y, y, 1e-5);
  s.run().AddFuel(100);
  EXPECT_EQ(s.run().TotalFuel, 100);
  EXPECT_EQ(s.run().coins(), 105) << "fuel is no coins";
}

// Coins saturate at the largest int and never go below 0, whatever is added.
TEST(RunManager, TheCoinTotalStaysBetweenZeroAndTheLargestInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int saved, added, total;
  };
  // Adding 10 to kMax - 10 reaches the limit exactly; the other large sums would overflow an int.
  // The last case shows that a negative saved total is not raised to 0 before the addition: -40 +
  // 100 gives 60, not 100. Only the result is held at 0, as with -40 + 10.
  const Case cases[] = {{kMax - 5, 10, kMax}, {kMax, 30000, kMax}, {kMax - 10, 10, kMax}, {100, kMax, kMax},
                        {5, -10, 0},          {-40, 10, 0},        {-40, 100, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.saved << " + " << c.added);
    RunScene s;
    s.gw->prefs().SetInt("Coins", c.saved);
    s.start(0);
    s.gw.frames(1);
    s.run().AddCoin(c.added);
    EXPECT_EQ(s.run().coins(), c.total);
    EXPECT_EQ(s.gw->prefs().GetInt("Coins"), c.total);
    EXPECT_EQ(s.text("Canvas/Coins"), std::to_string(c.total));
  }
}

TEST(RunManager, LostRunSequences) {
  struct Case {
    const char* name;
    bool fuel;        // StartFuelFinish instead of StartDead
    bool condition;   // isDead or fuelFinished while waiting
    bool clearAfter;  // cleared 2 s into the wait
    bool lost;
  };
  // The flag is looked at when the wait ends, not only when the sequence starts, so clearing it 2
  // s in saves the run. Starting the sequence with the flag down loses nothing.
  const Case cases[] = {
      {"dead", false, true, false, true},
      {"dead, cleared within the wait", false, true, true, false},
      {"not dead", false, false, false, false},
      {"fuel finished", true, true, false, true},
      {"fuel finished, cleared", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunScene s;
    s.start(0);
    s.gw.frames(1);
    GameManager1& m = s.run();
    (c.fuel ? m.fuelFinished : m.isDead) = c.condition;
    c.fuel ? m.StartFuelFinish() : m.StartDead();
    s.gw.seconds(2);
    if (c.clearAfter) (c.fuel ? m.fuelFinished : m.isDead) = false;
    // Stops at 2.9 s, and the next step at 3.1 s, on either side of the 3 s wait.
    s.gw.seconds(0.9);
    EXPECT_FALSE(s.shown("Canvas/YouLost"));
    s.gw.seconds(0.2);
    EXPECT_EQ(s.shown("Canvas/YouLost"), c.lost);
    // Time stops only when the run is lost.
    EXPECT_EQ(s.gw->time().timeScale(), c.lost ? 0 : 1);
  }
}

TEST(RunManager, SceneLeavingButtons) {
  {
    RunScene s;
    s.start(0);
    s.gw.frames(1);
    s.gw.clearTrace();
    s.run().forLoadScene();
    s.gw.frames(1);
    EXPECT_EQ(s.gw.sceneLoads(), (std::vector<int>{test::kJailScene}));
  }
  {
    RunScene s;
    s.start(0);
    s.gw.frames(1);
    s.gw.clearTrace();
    // The delayed button does not load this scene itself: it passes the number on in loading and
    // goes to scene 2.
    GameManager::Instance().loadScene = 5;
    s.run().forLoadSceneDelay();
    s.gw.frames(1);
    EXPECT_EQ(GameManager::Instance().loading, 5);
    EXPECT_EQ(s.gw.sceneLoads(), (std::vector<int>{2}));
  }
}
