// The card row: the slots slide in one after another with one swoop each, and every catch
// fills the next slot, never more than there are; the firework shows when a road catch
// fills the last one.
#include <gtest/gtest.h>

#include "tests/game/missions/police/police_fixture.h"

using namespace rt;
using test::ChaseWorld;

namespace {

struct ChaseCards : ::testing::Test, ChaseWorld {};

}  // namespace

TEST_F(ChaseCards, SlideInStrictlyOneAfterAnotherWithOneSwoopEach) {
  open();
  chase().forCutScene();
  gw.seconds(test::kToCarMove + test::kHandOver + test::kChaseFrame);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Half way through card i's slide: it moves, the ones before it are in the row, the
    // ones after it are still hidden.
    gw.seconds(test::kCardSlide / 2);
    EXPECT_TRUE(card(i).activeSelf());
    const float y = card(i).transform.localPosition.y;
    EXPECT_GT(y, dinoControl::kCardY + 1);
    EXPECT_LT(y, 700 - 1);
    for (int k = 0; k < i; ++k) EXPECT_FLOAT_EQ(card(k).transform.localPosition.y, dinoControl::kCardY);
    for (int k = i + 1; k < 3; ++k) EXPECT_FALSE(card(k).activeSelf());
    EXPECT_EQ(count("PlayRandomSwoop"), i + 1);
    gw.seconds(test::kCardSlide / 2);
  }
  gw.seconds(1);
  EXPECT_EQ(chase().cardIndex(), 3);
  EXPECT_EQ(count("PlayRandomSwoop"), 3);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(card(k).transform.localPosition.y, dinoControl::kCardY);
  chase().ActiveCards();
  EXPECT_EQ(count("PlayRandomSwoop"), 3) << "the row is done";
}

// With n slots: the first thief fills slot 0, road catches fill the rest in order, the one
// that fills the last shows the firework, and a catch after that changes nothing.
TEST(ChaseCardBounds, EachCatchFillsTheNextSlotAndTheLastShowsTheFirework) {
  for (int slots : {1, 3}) {
    SCOPED_TRACE(slots);
    ChaseWorld w(slots);
    w.toDriving();
    EXPECT_EQ(w.gm.Count, 1);
    EXPECT_TRUE(w.filled(0));
    EXPECT_FALSE(w.shown("Firework")) << "the first thief never shows it, even in the last slot";
    for (int k = 1; k < slots; ++k) {
      EXPECT_FALSE(w.filled(k));
      w.chase().forDinoCount();
      EXPECT_TRUE(w.filled(k));
      EXPECT_EQ(w.gm.Count, k + 1);
      EXPECT_EQ(w.shown("Firework"), k == slots - 1);
    }
    const bool fireworkBefore = w.shown("Firework");
    w.chase().forDinoCount();
    EXPECT_EQ(w.gm.Count, slots) << "all filled: the count stays";
    EXPECT_EQ(w.shown("Firework"), fireworkBefore);
    EXPECT_EQ(w.gw->log().errorCount(), 0);
  }
}
