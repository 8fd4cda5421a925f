// What reaching the jail unlocks, by the way it was entered: from the chase, the boat
// always and the jewellery robbery after the bank robbery; from the workshop's drives (the
// assembly's and the level picker's courses), which end in the same jail, nothing.
#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "tests/game/missions/police/jail_fixture.h"
#include "tests/support/pointer.h"

using namespace rt;
using test::JailWorld;

TEST(JailProgress, TheKeysByWhereTheJailWasEnteredFromAndWhichRobbery) {
  struct Case {
    int from;
    bool bank, jewel;
    int bankComplete, lockOpen;
  };
  const Case cases[] = {
      {scene::PoliceChase.index, true, false, 1, 1},  {scene::PoliceChase.index, false, true, 0, 1},
      {scene::PoliceChase.index, false, false, 0, 1}, {scene::GamePlay.index, true, false, 0, 0},
      {scene::GamePlay.index, false, true, 0, 0},     {scene::Course01.index, true, false, 0, 0},
      {scene::Course13.index, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << (c.bank ? " bank" : "") << (c.jewel ? " jewel" : ""));
    JailWorld j;
    j.gm.forBank = c.bank;
    j.gm.forJew = c.jewel;
    j.enterFrom(c.from, 2);
    EXPECT_EQ(j.pref(keys::BankComplete), c.bankComplete);
    EXPECT_EQ(j.pref(keys::lockOpen), c.lockOpen);
  }
}

// The keys are stored by the jail's start: a child who taps back in the jail's very first
// frame has still opened them.
TEST(JailProgress, BackInTheFirstFrameKeepsTheUnlocks) {
  JailWorld j;
  j.gm.forBank = true;
  ASSERT_TRUE(j.gw->loadSceneNow(scene::PoliceChase.index));
  j.gw.frames(1);
  j.gw->loadScene(scene::JailScene.name);
  j.gw.frames(1);  // the jail is loaded; its first frame is the press
  ASSERT_EQ(j.pref(keys::lockOpen), 0);
  test::tapObject(j.gw.world(), j.object("Canvas/BackButton"));
  EXPECT_EQ(j.gw->activeScene().index, scene::Loading.index);
  EXPECT_EQ(j.pref(keys::BankComplete), 1);
  EXPECT_EQ(j.pref(keys::lockOpen), 1);
}
