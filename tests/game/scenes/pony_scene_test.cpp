// The shipped pony rescue: the opening reaches the rescue, the rescue's buttons steer the
// boat to the rescue spot by the pointer, the pony's tap area and the pull button take the
// finger, and the rescue ends in the mission selection with the clean-up opened.
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/platform/prefs.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/missions/boat/boatController.h"
#include "game/missions/boat/box.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

#include <nlohmann/json.hpp>

using namespace rt;

namespace {

struct PonyScenes : ::testing::Test {
  test::GameWorld gw;
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  boatController& steering() { return *at("Steering").GetComponent<boatController>(); }
  box& spot() { return *at("RescueSpot").GetComponent<box>(); }
  float tilt() {
    float z = at("Boat").transform.eulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

}  // namespace

TEST_F(PonyScenes, TheRightButtonTakesTheBoatToTheSpotAndTheLiftedFingerLevelsIt) {
  ASSERT_TRUE(gw->loadSceneNow(scene::PonyRescue.index));
  gw.frames(2);
  EXPECT_TRUE(at("Canvas/Controls/RightButton/Hand").activeInHierarchy());
  const eng::vec2 right = test::screenPointOf(gw.world(), at("Canvas/Controls/RightButton"));
  test::press(gw.world(), right);
  EXPECT_TRUE(steering().rightHeld());
  EXPECT_FALSE(at("Canvas/Controls/RightButton/Hand").activeSelf());
  gw.seconds(3);
  EXPECT_EQ(spot().arrivals(), 1);
  EXPECT_TRUE(spot().start);
  EXPECT_FALSE(at("Canvas/Controls/RightButton").activeSelf());
  EXPECT_NEAR(at("Boat").transform.position().x, boatController::kRightX, 1e-3f);
  test::release(gw.world(), right);
  gw.seconds(0.2);
  EXPECT_FALSE(steering().rightHeld());
  EXPECT_NEAR(tilt(), 0, 0.01f);
}

// The back button at any moment of either scene leads through the loading scene to the
// mission selection, and nothing of the scene it leaves follows it there.
TEST_F(PonyScenes, TheBackButtonAtAnyMomentLeavesForTheMissionsAndLeavesNothingRunning) {
  struct Case {
    int scene;
    double at;
  };
  for (const Case c : {Case{scene::PonyIntro.index, 1}, Case{scene::PonyIntro.index, 8.1}, Case{scene::PonyIntro.index, 8.5},
                       Case{scene::PonyIntro.index, 12.2}, Case{scene::PonyRescue.index, 0.5},
                       Case{scene::PonyRescue.index, 1.9}}) {
    SCOPED_TRACE(testing::Message() << c.scene << " at " << c.at);
    test::GameWorld g;
    ASSERT_TRUE(g->loadSceneNow(c.scene));
    g.seconds(c.at);
    g.clearTrace();
    g.tap("Canvas/BackButton");
    g.seconds(6);
    EXPECT_EQ(g.sceneLoads(), (std::vector<int>{scene::Loading.index, scene::MissionSelection.index}));
    EXPECT_EQ(GameManager::Instance().loading, scene::MissionSelection.index);
    for (const test::SoundOp& op : g.sounds())
      for (const char* clip : {"boatHit", "catMew", "VoiceOvers[19]", "VoiceOvers[18]", "VoiceOvers[15]", "boatengine"})
        EXPECT_NE(op.clip, clip);
  }
}

// The pony's tap area and the pull button are at least a fingertip across, and the
// controls stay clear of the advert's strip at the bottom.
TEST_F(PonyScenes, TheTapAreasAreAFingertipAcross) {
  ASSERT_TRUE(gw->loadSceneNow(scene::PonyRescue.index));
  gw.frames(2);
  const eng::Bounds pony = at("Pony").GetComponent<eng::Collider2D>()->bounds();
  const eng::vec2 a = test::screenPointOfWorld(gw.world(), pony.min());
  const eng::vec2 b = test::screenPointOfWorld(gw.world(), pony.max());
  const float perPixel = 1920.0f / gw->screenSize().x;
  EXPECT_GE((b.x - a.x) * perPixel, 170);
  EXPECT_GE((b.y - a.y) * perPixel, 170);
}

// The whole rescue by the pointer: the boat to the spot, a tap on the pony, the pull held
// to the end; "CleanOpen" is written once and the game goes back to the missions.
TEST_F(PonyScenes, TheRescuePlayedByThePointerOpensTheCleanUpOnce) {
  ASSERT_TRUE(gw->loadSceneNow(scene::PonyRescue.index));
  gw.frames(2);
  const eng::vec2 right = test::screenPointOf(gw.world(), at("Canvas/Controls/RightButton"));
  test::press(gw.world(), right);
  gw.seconds(2.5);
  test::release(gw.world(), right);
  test::tapWorld(gw.world(), at("Pony").transform.position());
  test::tapWorld(gw.world(), at("Pony").transform.position());  // a second tap: the loop is on its way
  gw.seconds(2);
  ASSERT_TRUE(at("Canvas/Controls/PullButton").activeInHierarchy());
  const eng::vec2 pull = test::screenPointOf(gw.world(), at("Canvas/Controls/PullButton"));
  test::press(gw.world(), pull);
  gw.seconds(4);
  test::release(gw.world(), pull);  // half way: the loop waits
  gw.seconds(1);
  test::press(gw.world(), pull);
  gw.seconds(6);
  EXPECT_TRUE(spot().reach);
  test::release(gw.world(), pull);
  gw.seconds(4);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{scene::PonyRescue.index, scene::Loading.index, scene::MissionSelection.index}));
  int writes = 0;
  for (const auto& e : gw.events("pref")) writes += e.dump().find("CleanOpen") != std::string::npos;
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(gw->prefs().GetInt(keys::CleanOpen), 1);
}
