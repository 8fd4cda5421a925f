// The fish of the river: one swim from where it starts to the river's end on its side, linear
// over its duration, then from the start again; the sad river's fish swims to x 10 on the
// right, the others to x 68.
#include <gtest/gtest.h>

#include "game/missions/boat/fishControl.h"
#include "game/missions/boat/fishMoveSad.h"
#include "tests/game/missions/boat/river_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

struct SwimCase {
  bool sad;
  bool right;
  float end;
};

void PrintTo(const SwimCase& c, std::ostream* os) { *os << (c.sad ? "sad " : "") << (c.right ? "right" : "left"); }

SwimCase gSwim;

void buildFish(eng::World& w) {
  addMainCamera(w);
  addSoundManager(w);
  eng::GameObject& f = riverSprite(w, "Fish", nullptr, {2, -3, 0});
  if (gSwim.sad) {
    auto& s = f.AddComponent<fishMoveSad>();
    s.isFish = gSwim.right;
    s.duration = 4;
    s.cav = w.createObject("Wave").ref();
    s.cav->SetActive(false);
  } else {
    auto& s = f.AddComponent<fishControl>();
    s.isFish = gSwim.right;
    s.duration = 4;
  }
}

struct FishSwim : ::testing::TestWithParam<SwimCase> {};

}  // namespace

TEST_P(FishSwim, SwimsToItsEndLinearlyAndStartsAgain) {
  gSwim = GetParam();
  GameWorld gw;
  gw->setBuildList(buildListWith({eng::SceneEntry(scene::RiverSad.index, "RiverSad", buildFish)}));
  gw->loadSceneNow(scene::RiverSad.index);
  gw.frames(1);
  eng::GameObject& fish = objectNamed(gw.world(), "Fish");
  gw.seconds(2 - kFrame);
  EXPECT_NEAR(fish.transform.position().x, (2 + GetParam().end) / 2, 0.1) << "half way at half time";
  EXPECT_FLOAT_EQ(fish.transform.position().y, -3);
  gw.seconds(2.1);
  // 0.1 s past the end: a little way into the next swim (the restart falls within a frame).
  const float along = (fish.transform.position().x - 2) / (GetParam().end - 2);
  EXPECT_GT(along, 0) << "from the start again";
  EXPECT_LT(along, 0.1f / 4 + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Boat, FishSwim,
                         ::testing::Values(SwimCase{false, true, fishControl::kRightEnd},
                                           SwimCase{false, false, fishControl::kLeftEnd},
                                           SwimCase{true, true, fishMoveSad::kRightEnd},
                                           SwimCase{true, false, fishMoveSad::kLeftEnd}));
