// The scenes whose games are not built yet: each shows the "coming soon" picture with its
// vehicle, says so once, and its back button and the back key lead where the finished
// scene's back button will, so no button of the game ends on a black screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ui/button.h"
#include "engine/render/ui/image.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;

namespace {

namespace scene = rt::scene;

struct Soon {
  const char* scene;
  const char* vehicle;     // the picture on the road
  std::vector<int> loads;  // where back leads, through which scenes
};

void PrintTo(const Soon& c, std::ostream* os) { *os << c.scene; }

const std::vector<int> kThroughLoadingToMissions = {scene::Loading.index, scene::MissionSelection.index};

const Soon kSoon[] = {
    {"ModeSelection", "vehicle_car", {scene::MainMenu.index}},
    {"LevelSelection", "vehicle_car", {scene::ModeSelection.index}},
    {"CarSelection", "vehicle_car", {scene::ModeSelection.index}},
    {"Assembly", "vehicle_car", {scene::ModeSelection.index}},
    {"s", "vehicle_car", {scene::ModeSelection.index}},
};

}  // namespace

class ComingSoonScene : public ::testing::TestWithParam<Soon> {
 protected:
  void open(GameWorld& gw) {
    ASSERT_TRUE(gw->loadSceneNow(GetParam().scene));
    gw.frames(2);
  }
  std::string path(const char* part) const { return std::string(GetParam().scene) + "/" + part; }
};

TEST_P(ComingSoonScene, ShowsItsVehicleAndSaysSoOnce) {
  GameWorld gw;
  open(gw);
  const eng::GameObject* vehicle = gw->find(path("Vehicle"));
  ASSERT_NE(vehicle, nullptr);
  ASSERT_TRUE(vehicle->findComponent<eng::Image>()->sprite);
  EXPECT_EQ(vehicle->findComponent<eng::Image>()->sprite->name, GetParam().vehicle);
  for (const char* part : {"Sign", "BackButton", "BackButton/Hand", "Settings/SettingsButton"})
    EXPECT_NE(gw->find(path(part)), nullptr) << part;
  gw.seconds(5);
  int said = 0;
  for (const SoundOp& s : gw.sounds()) said += s.clip == "comingSoon";
  EXPECT_EQ(said, 1);
  EXPECT_EQ(gw->activeScene().name, GetParam().scene) << "it waits for the child";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST_P(ComingSoonScene, TheBackButtonAndTheBackKeyLeadWhereTheScenesBackWill) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the back key" : "the back button");
    GameWorld gw;
    open(gw);
    gw.clearTrace();
    if (byKey) {
      gw->input().setBackKey(true);
      gw.frames(1);
      gw->input().setBackKey(false);
    } else {
      gw.tap(path("BackButton"));
    }
    gw.seconds(2.5);  // the loading scene passes in 1.8 s
    EXPECT_EQ(gw.sceneLoads(), GetParam().loads);
    EXPECT_EQ(gw.sounds().front(), (SoundOp{"effectSource2", "PlayEffect2", "buttonClicked"}));
    EXPECT_EQ(gw->log().errorCount(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ComingSoonScene, ::testing::ValuesIn(kSoon),
                         [](const auto& info) { return std::string(info.param.scene); });

// The title's workshop button used to end on a black screen; now there and back again.
TEST(ComingSoonRoads, TheWorkshopButtonLeadsToAWayBack) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
  gw.frames(2);
  gw.tap("Canvas/WorkshopButton");
  gw.seconds(0.5);
  ASSERT_EQ(gw->activeScene().name, "ModeSelection");
  gw.tap("ModeSelection/BackButton");
  gw.frames(2);
  EXPECT_EQ(gw->activeScene().index, scene::MainMenu.index);
  EXPECT_TRUE(gw->find("Canvas/WorkshopButton")->findComponent<eng::Button>()->interactable)
      << "the workshop button works again on the way back";
}
