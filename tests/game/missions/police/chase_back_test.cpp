// The back button, pressed at any moment of the chase, leads to the loading scene and leaves
// nothing of the chase behind: no tween, delayed call or completion of the chase runs after
// the load (no sound, no stored key, no count, no further load, no error).
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/missions/police/police_fixture.h"

using namespace rt;
using test::ChaseWorld;
using test::RoadThief;

namespace {

// The name labels failures through SCOPED_TRACE. The reach function gets a freshly built world and
// must stop at the moment to test, leaving the back press to the test body.
struct Phase {
  const char* name;
  std::function<void(ChaseWorld&)> reach;
};

void runningThief(ChaseWorld& w) { test::addRoadThief(w.gw.world(), "Runner", 4, {0, 8}, 3); }

// Seconds count from forCutScene, not from the opening of the scene. The extra road thief means
// the load also has to clear away a thief that is not part of the cut scene.
void cutScene(ChaseWorld& w, double seconds) {
  w.open();
  runningThief(w);
  w.chase().forCutScene();
  w.gw.seconds(seconds);
}

// Seconds count from the tap. The jump lands at 0.7 and the gas button follows 0.6 later, at 1.3,
// so 0.3 falls inside the jump and 0.9 inside the pause.
void firstThiefTapped(ChaseWorld& w, double seconds) {
  w.toFirstThief();
  runningThief(w);
  w.tapFirstThief();
  w.gw.seconds(seconds);
}

const Phase kPhases[] = {
    {"the wall blast, the getaway pending", [](ChaseWorld& w) { cutScene(w, 0.5); }},
    {"the getaway, its jump sound pending", [](ChaseWorld& w) { cutScene(w, 2); }},
    {"the hand-over under way", [](ChaseWorld& w) { cutScene(w, test::kToCarMove + 0.25); }},
    {"the cards sliding in", [](ChaseWorld& w) { cutScene(w, test::kToCarMove + test::kHandOver + 0.4); }},
    {"the first thief's catch jump", [](ChaseWorld& w) { firstThiefTapped(w, 0.3); }},
    {"the pause before the gas button", [](ChaseWorld& w) { firstThiefTapped(w, 0.9); }},
    {"a road thief's figure rising", [](ChaseWorld& w) {
       w.toDriving();
       RoadThief t = test::addRoadThief(w.gw.world(), "Thief", 3, {3});
       w.gw.frames(2);
       test::tapObject(w.gw.world(), *t.runner);
       w.gw.seconds(0.4);
     }},
    {"a road thief's figure jumping into the car", [](ChaseWorld& w) {
       w.toDriving();
       RoadThief t = test::addRoadThief(w.gw.world(), "Thief", 3, {3});
       w.gw.frames(2);
       test::tapObject(w.gw.world(), *t.runner);
       w.gw.seconds(0.95);
     }},
};

}  // namespace

TEST(ChaseBack, AtAnyMomentLeavesNothingRunningIntoTheNextScene) {
  for (const Phase& p : kPhases) {
    SCOPED_TRACE(p.name);
    ChaseWorld w;
    p.reach(w);
    // Checked before the back press, so an error made on the way to the phase is not blamed on
    // leaving it.
    ASSERT_EQ(w.gw->log().errorCount(), 0);
    // These differ by phase, so they are compared with their values at the press. At 0.3 s into
    // the catch jump Count is already 1 but the latch still 0; a landing that survived the load
    // would write 1.
    const int count = w.gm.Count;
    const int latch = w.pref(keys::DinoTutorial);
    w.chase().forBack();
    EXPECT_EQ(w.gw.sounds().back(), (test::SoundOp{"effectSource2", "PlayEffect2", "buttonClicked"}));
    EXPECT_EQ(w.gm.loading, scene::MissionSelection.index);
    w.gw.frames(1);
    ASSERT_EQ(w.gw->activeScene().index, scene::Loading.index);
    // Drops the click and the load itself, so the zero counts below cover only what comes
    // afterwards.
    w.gw.clearTrace();
    w.gw.seconds(3);
    EXPECT_EQ(w.gw->tweens().activeCount(), 0u);
    EXPECT_EQ(w.gw.eventCount("sound"), 0u);
    EXPECT_EQ(w.gw.eventCount("pref"), 0u);
    EXPECT_EQ(w.gw.eventCount("scene"), 0u);
    EXPECT_EQ(w.gm.Count, count);
    EXPECT_EQ(w.pref(keys::DinoTutorial), latch);
    EXPECT_EQ(w.gw->log().errorCount(), 0);
  }
}
