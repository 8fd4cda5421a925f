// The jail's reward on a small scene built in code: the badges and the cage by the number
// of thieves caught, the cards turned one by one, the win and the way on to the car wash,
// and the back button at any moment.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/missions/police/jail_fixture.h"
#include "tests/support/pointer.h"

using namespace rt;
using test::JailWorld;
using test::kFrame;

namespace {

constexpr double kSlack = 2.5 * kFrame;  // a load and a start are a frame each

bool atSpot(eng::GameObject& badge) { return glm::length(badge.transform.localPosition) < 1e-3f; }

}  // namespace

// One badge up to 5 caught, two from 6, three from 11: the borders from both sides. Each
// badge that is earned lands on its spot; the others never show and never move.
TEST(JailReward, TheBadgesEarnedByTheCatch) {
  struct Case {
    int caught, badges;
  };
  for (const Case c : {Case{0, 1}, Case{5, 1}, Case{6, 2}, Case{10, 2}, Case{11, 3}}) {
    SCOPED_TRACE(c.caught);
    JailWorld j;
    j.enter(c.caught);
    j.until(3.2);  // every flight has landed
    for (int i = 0; i < 3; ++i) {
      eng::GameObject& badge = j.object("Badge" + std::to_string(i));
      EXPECT_EQ(badge.activeSelf(), i < c.badges) << "badge " << i;
      if (i < c.badges)
        EXPECT_TRUE(atSpot(badge)) << "badge " << i << " landed";
      else
        EXPECT_EQ(badge.transform.localPosition, test::kBadgeStart[i]) << "badge " << i << " never moved";
    }
    EXPECT_TRUE(j.shown("Cage"));
  }
}

// The cage comes when the first badge lands, or the second when three are earned; the
// second badge of 6 to 10 sets out with the cage, the third of 11 with the cage.
TEST(JailReward, TheCageShowsWhenTheFirstOrSecondBadgeLands) {
  struct Case {
    int caught;
    double cageAt;
  };
  for (const Case c : {Case{0, 1}, Case{10, 1}, Case{11, 2}}) {
    SCOPED_TRACE(c.caught);
    JailWorld j;
    j.enter(c.caught);
    EXPECT_TRUE(j.shown("Badge0")) << "the first badge flies from the start";
    j.until(c.cageAt - 0.1);
    EXPECT_FALSE(j.shown("Cage"));
    j.until(c.cageAt + kSlack);
    EXPECT_TRUE(j.shown("Cage"));
    if (c.caught >= 6) {
      EXPECT_TRUE(j.shown(c.caught >= 11 ? "Badge2" : "Badge1"));
    }
    if (c.caught >= 11) {
      EXPECT_TRUE(atSpot(j.object("Badge1"))) << "the cage waits for the second badge";
    }
  }
}

// Nobody caught: one badge and the cage, no card turns, the win at 2 s and the car wash at 6 s.
TEST(JailReward, NobodyCaughtWinsAtTwoSecondsAndWashesAtSix) {
  JailWorld j;
  j.enter(0);
  j.until(1.9);
  EXPECT_FALSE(j.shown("Celebration"));
  j.until(5.9);
  EXPECT_TRUE(j.shown("Celebration"));
  EXPECT_EQ(j.faceUpCount(), 0);
  j.until(6.3);
  EXPECT_TRUE(j.timesOf("cardTurn").empty());
  const std::vector<double> win = j.timesOf("winLevel");
  ASSERT_EQ(win.size(), 1u);
  EXPECT_NEAR(win[0], 2, kSlack);
  EXPECT_NEAR(j.loadedAt(scene::Washing.index), 6, kSlack);
  EXPECT_EQ(j.gw->activeScene().index, scene::Washing.index);
}

// n caught: card k turns over at 2 + 0.3 (k + 1) s with its sound, the win and the
// celebration at 2 + 0.3 n s, the wash at 6 + 0.3 n s; the cards after the n-th stay face
// down to the end.
TEST(JailReward, OneCardTurnsForEachThiefOnTheTimeline) {
  for (const int n : {1, 4, 8}) {
    SCOPED_TRACE(n);
    JailWorld j;
    j.enter(n);
    j.until(2 + 0.3 * n + 4 - 0.1);  // the last frame before the wash
    const std::vector<double> turns = j.timesOf("cardTurn");
    ASSERT_EQ(turns.size(), static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) EXPECT_NEAR(turns[k], 2 + 0.3 * (k + 1), kSlack) << "card " << k;
    for (int k = 0; k < test::kJailCards; ++k) {
      EXPECT_EQ(j.faceUp(k), k < n) << "card " << k;
      const eng::vec3 turn = j.object("Card" + std::to_string(k)).transform.eulerAngles();
      EXPECT_NEAR(std::abs(turn.y), k < n ? 180 : 0, 0.5f) << "card " << k;
    }
    const std::vector<double> win = j.timesOf("winLevel");
    ASSERT_EQ(win.size(), 1u);
    EXPECT_NEAR(win[0], 2 + 0.3 * n, kSlack);
    EXPECT_TRUE(j.shown("Celebration"));
    EXPECT_EQ(j.gw->activeScene().index, scene::JailScene.index);
    j.until(2 + 0.3 * n + 4 + 0.2);
    EXPECT_NEAR(j.loadedAt(scene::Washing.index), 6 + 0.3 * n, kSlack);
  }
}

// A catch count beyond the jail's cards turns every card and still goes on to the win and
// the wash, instead of stopping at the missing card with the child left in the jail.
TEST(JailReward, MoreThievesThanCardsStillLeadsToTheWash) {
  JailWorld j;
  const int n = test::kJailCards + 3;
  j.enter(n);
  j.until(2 + 0.3 * test::kJailCards + 4 - 0.1);
  EXPECT_EQ(j.faceUpCount(), test::kJailCards);
  j.until(2 + 0.3 * test::kJailCards + 4 + 0.2);
  ASSERT_EQ(j.timesOf("winLevel").size(), 1u);
  EXPECT_NEAR(j.timesOf("winLevel")[0], 2 + 0.3 * test::kJailCards, kSlack);
  EXPECT_EQ(j.gw->activeScene().index, scene::Washing.index);
}

// The back button, while the badges fly, while a card turns, or during the celebration:
// the way is the loading scene and mission selection, and nothing of the jail runs on.
TEST(JailReward, BackLeadsToMissionSelectionAndNothingOfTheJailRunsOn) {
  for (const double at : {0.5, 2.15, 4.6}) {
    SCOPED_TRACE(at);
    JailWorld j;
    j.enter(8);
    j.until(at);
    const size_t turnsBefore = j.timesOf("cardTurn").size(), winsBefore = j.timesOf("winLevel").size();
    j.gw.tap("Canvas/BackButton");
    j.gw.seconds(8);
    EXPECT_EQ(j.timesOf("cardTurn").size(), turnsBefore) << "no card turned after the press";
    EXPECT_EQ(j.timesOf("winLevel").size(), winsBefore) << "no win after the press";
    EXPECT_LT(j.loadedAt(scene::Washing.index), 0) << "the car wash never opened";
    EXPECT_GT(j.loadedAt(scene::Loading.index), 0);
    EXPECT_EQ(j.gw.sceneLoads().back(), scene::MissionSelection.index);
    EXPECT_EQ(j.gm.loading, scene::MissionSelection.index);
  }
}

// After one of the workshop's drives (the assembly's or a course of the level picker), which
// end in the same jail with no mission chosen, back leads to the title (as a drive's own menu
// does), not to an empty mission selection.
TEST(JailReward, BackAfterAWorkshopDriveLeadsToTheTitle) {
  for (const SceneId& drive : kWorkshopDrives) {
    SCOPED_TRACE(drive.name);
    JailWorld j;
    j.enterFrom(drive.index, 3);
    j.until(1.0);
    j.gw.tap("Canvas/BackButton");
    j.gw.seconds(8);
    EXPECT_EQ(j.gw->activeScene().index, scene::MainMenu.index);
    EXPECT_LT(j.loadedAt(scene::Washing.index), 0) << "the car wash never opened";
    EXPECT_LT(j.loadedAt(scene::Loading.index), 0);
  }
}

// Back pressed in the very frame the way to the car wash is due still leads to mission
// selection: the reward's delayed calls go with the press.
TEST(JailReward, BackInTheFrameTheWashIsDueStillGoesBack) {
  for (int early = 0; early < 4; ++early) {
    SCOPED_TRACE(early);
    JailWorld j;
    j.enter(0);
    j.until(6 - early * kFrame - kFrame / 2);
    j.object("Jail").GetComponent<JailBack>()->forBack();
    j.gw.frames(4);
    EXPECT_EQ(j.gw->activeScene().index, scene::Loading.index);
    EXPECT_LT(j.loadedAt(scene::Washing.index), 0);
  }
}
