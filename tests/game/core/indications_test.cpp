// The tutorial hands: hidden 6 s, gliding 5 s to the target (1.5 s a glide, linear, from the
// start again), hidden and back at rest, and again; `still`, an empty list, a target moved
// after the glide began, `indi` and the grid's index on enable.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "game/core/Indications.h"
#include "game/core/IndicationsGrid.h"
#include "tests/support/test_world.h"

using namespace rt;
using namespace rt::test;

namespace {

const eng::vec3 kRest{-4, -2, 0};
const eng::vec3 kTargetA{4, 2, 0};
const eng::vec3 kTargetB{0, 3, 0};

struct Hands {
  TestWorld tw;
  eng::GameObject* hand = nullptr;
  eng::GameObject* a = nullptr;
  eng::GameObject* b = nullptr;
  IndicationsGrid* grid = nullptr;
  Indications* single = nullptr;

  // The grid over two targets, or the single hand at the first.
  explicit Hands(bool useGrid, bool still = false) {
    tw.build([&](eng::World& w) {
      hand = &w.createObject("Hand");
      hand->transform.setLocalPosition(kRest);
      a = &w.createObject("A");
      a->transform.setLocalPosition(kTargetA);
      b = &w.createObject("B");
      b->transform.setLocalPosition(kTargetB);
      eng::GameObject& holder = w.createObject("Hints");
      if (useGrid) {
        grid = &holder.AddComponent<IndicationsGrid>();
        grid->Indication = hand->ref();
        grid->targets = {a->ref(), b->ref()};
        grid->still = still;
      } else {
        single = &holder.AddComponent<Indications>();
        single->Indication = hand->ref();
        single->targets = a->ref();
        single->still = still;
      }
    });
  }
  eng::vec3 at() const { return hand->transform.position(); }
  bool shown() const { return hand->activeSelf(); }
};

eng::GameObject& objectNamedIn(eng::World& w, const char* name) { return *w.find(name); }

void expectNear(eng::vec3 got, eng::vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

class BothHands : public ::testing::TestWithParam<bool> {};

}  // namespace

// The whole cycle, for the single hand and the grid alike.
TEST_P(BothHands, WaitsSixSecondsGlidesFiveThenRestsAndWaitsAgain) {
  Hands h(GetParam());
  h.tw.seconds(5.9);
  EXPECT_TRUE(h.shown()) << "the first wait leaves the hand as the scene has it";
  expectNear(h.at(), kRest, "at rest while waiting");
  EXPECT_EQ(h.tw->log().count("waiting"), 1);
  EXPECT_EQ(h.tw->log().count("doing"), 0);
  h.tw.seconds(0.1 + 0.75);  // half a glide
  EXPECT_EQ(h.tw->log().count("doing"), 1);
  expectNear(h.at(), (kRest + kTargetA) * 0.5f, "linear, half way at half the glide");
  h.tw.seconds(1.5);  // one glide later: half way again
  expectNear(h.at(), (kRest + kTargetA) * 0.5f, "the glide starts over from its start");
  h.tw.seconds(5 - 0.75 - 1.5 + 0.05);
  EXPECT_FALSE(h.shown()) << "the showing phase ends hidden";
  expectNear(h.at(), kRest, "and back at rest");
  EXPECT_EQ(h.tw->log().count("waiting"), 2);
  h.tw.seconds(2);
  expectNear(h.at(), kRest, "no glide left running");
  h.tw.seconds(4.2);
  EXPECT_TRUE(h.shown()) << "the second showing phase";
}

TEST_P(BothHands, AStillHandNeverShows) {
  Hands h(GetParam(), true);
  h.tw.seconds(6.1);
  EXPECT_FALSE(h.shown());
  h.tw.seconds(20);
  EXPECT_FALSE(h.shown());
  EXPECT_EQ(h.tw->log().count("waiting"), 1) << "the cycle ends";
}

// The glide's end point is taken when it begins.
TEST_P(BothHands, ATargetMovedDuringTheGlideIsNotFollowed) {
  Hands h(GetParam());
  h.tw.seconds(6.1);
  h.a->transform.setLocalPosition({8, -5, 0});
  h.tw.seconds(0.65 + 1.5);  // half way through the second glide
  expectNear(h.at(), (kRest + kTargetA) * 0.5f, "still heading where the target was");
}

// indi starts the 6 s wait over and puts the hand at rest without hiding it.
TEST_P(BothHands, IndiStartsTheWaitOver) {
  Hands h(GetParam());
  h.tw.seconds(4);
  h.hand->transform.setLocalPosition({1, 1, 0});
  if (h.grid) h.grid->indi(); else h.single->indi();
  expectNear(h.at(), kRest, "put back at rest");
  EXPECT_TRUE(h.shown());
  h.tw.seconds(5.9);
  EXPECT_EQ(h.tw->log().count("doing"), 0) << "the earlier wait was stopped";
  h.tw.seconds(0.2);
  EXPECT_EQ(h.tw->log().count("doing"), 1);
}

INSTANTIATE_TEST_SUITE_P(SingleAndGrid, BothHands, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? std::string("Grid") : std::string("Single"); });

TEST(IndicationsGrid, PointsAtTheCurrentFirstEntryAndStopsWhenTheListEmpties) {
  Hands h(true);
  h.grid->targets.removeAt(0);  // the first target was used up
  h.tw.seconds(6.75);
  EXPECT_EQ(IndicationsGrid::instance.get(), h.grid) << "set on start";
  expectNear(h.at(), (kRest + kTargetB) * 0.5f, "entry 0 is now the second target");
  h.grid->targets.clear();
  h.tw.seconds(4.4);  // the showing phase ends; the next wait finds nothing to point at
  h.tw.seconds(6.2);
  EXPECT_FALSE(h.shown());
  h.tw.seconds(12);
  EXPECT_FALSE(h.shown());
  EXPECT_EQ(h.tw->log().count("waiting"), 2) << "the cycle ended";
  h.grid->indi();
  h.tw.seconds(7);
  EXPECT_EQ(h.tw->log().count("waiting"), 2) << "indi does not start a cycle without targets";
}

TEST(IndicationsGrid, EnablingAgainResetsTheIndex) {
  Hands h(true);
  h.grid->index = 1;
  h.grid->setEnabled(false);
  h.grid->setEnabled(true);
  EXPECT_EQ(h.grid->index, 0);
}

// A hint switched off (its object hidden with the step it belongs to) while its hand shows
// takes the hand away; left alone, the glide would loop with nothing to end it.
TEST_P(BothHands, SwitchedOffWhileShowingTheHandGoes) {
  Hands h(GetParam());
  h.tw.seconds(6.5);
  ASSERT_TRUE(h.shown());
  objectNamedIn(h.tw.world(), "Hints").SetActive(false);
  EXPECT_FALSE(h.shown());
  expectNear(h.at(), kRest, "back at rest");
  h.tw.seconds(1);
  expectNear(h.at(), kRest, "no glide left running");
}
