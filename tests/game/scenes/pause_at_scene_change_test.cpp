// A tap on the settings gear in the very frame in which a scene change happens: the panel
// opens (pausing the game) and the new scene replaces it at once. The new scene must not
// inherit that pause: time runs, the pause flags are clear, its gear opens the panel again
// and its buttons lead on. Played on the shipped scenes, for the changes a child meets.
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

struct PauseChangeCase {
  const char* label;
  SceneId from, to;
  const char* fromGear;  // the gear of the scene left
  // Where the child goes on: the scene (after the loading scene's wait when `to` is the
  // loading scene), its gear, a button of it and the scene that button leads to.
  SceneId goesOnIn;
  const char* gear;
  const char* next;
  double nextWait;
  SceneId nextLeadsTo;
};
void PrintTo(const PauseChangeCase& c, std::ostream* os) { *os << c.label; }

class PauseAtSceneChange : public ::testing::TestWithParam<PauseChangeCase> {};

bool activeAt(GameWorld& gw, const std::string& path) {
  const eng::GameObject* o = gw->findAny(path);
  return o && o->activeInHierarchy();
}

}  // namespace

TEST_P(PauseAtSceneChange, TheNewSceneRunsAndItsGearAndButtonsWork) {
  const PauseChangeCase& c = GetParam();
  GameWorld gw;
  GameManager& gm = GameManager::Instance();
  ASSERT_TRUE(gw->loadSceneNow(c.from.index));
  gw.seconds(0.5);
  gm.loading = c.goesOnIn.index;  // where the loading scene leads

  // The press, then the change is asked for, and the release (the gear's click) comes in the
  // frame at whose end the new scene loads.
  const eng::GameObject* fromGear = gw->find(c.fromGear);
  ASSERT_NE(fromGear, nullptr) << c.fromGear;
  const eng::vec2 at = rt::test::screenPointOf(gw.world(), *fromGear);
  const int opened = gm.manageAds;
  rt::test::press(gw.world(), at);
  gw->loadScene(c.to.index);
  rt::test::release(gw.world(), at);
  ASSERT_EQ(gm.manageAds, opened + 1) << "the tap opened the panel in the frame of the change";
  ASSERT_EQ(gw->activeScene().index, c.to.index);

  EXPECT_EQ(gw->time().timeScale(), 1.0f) << "no pause is left behind";
  EXPECT_FALSE(gm.ForPause);
  EXPECT_FALSE(gm.ForUI);
  EXPECT_FALSE(gm.ForEscape);

  if (c.to.index != c.goesOnIn.index) gw.seconds(2);
  ASSERT_EQ(gw->activeScene().index, c.goesOnIn.index);
  gw.frames(1);
  const std::string settings = std::string(c.gear).substr(0, std::string(c.gear).rfind('/'));
  gw.tap(c.gear);
  EXPECT_TRUE(activeAt(gw, settings + "/Panel")) << "the gear opens the panel again";
  EXPECT_EQ(gw->time().timeScale(), 0.0f);
  gw.tap(settings + "/Panel/Board/CloseButton");
  EXPECT_FALSE(activeAt(gw, settings + "/Panel"));
  EXPECT_EQ(gw->time().timeScale(), 1.0f);

  gw.tap(c.next);
  gw.seconds(c.nextWait);
  EXPECT_EQ(gw->activeScene().index, c.nextLeadsTo.index) << c.next << " leads on";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PauseAtSceneChange,
    ::testing::Values(
        PauseChangeCase{"TitleToVehicleSelection", scene::MainMenu, scene::VehicleSelection, "Canvas/Settings/SettingsButton",
                   scene::VehicleSelection, "Canvas/Settings/SettingsButton", "FireTruckStand/Vehicle", 4,
                   scene::MissionSelection},
        PauseChangeCase{"JailToWash", scene::JailScene, scene::Washing, "Canvas/Settings/SettingsButton", scene::Washing,
                   "Canvas/Settings/SettingsButton", "Canvas/BackButton", 0.5, scene::MainMenu},
        PauseChangeCase{"WashToTitle", scene::Washing, scene::MainMenu, "Canvas/Settings/SettingsButton", scene::MainMenu,
                   "Canvas/Settings/SettingsButton", "Canvas/PlayButton", 1.5, scene::VehicleSelection},
        PauseChangeCase{"MissionSelectionIntoTheLoadingScene", scene::MissionSelection, scene::Loading,
                   "Canvas/Settings/SettingsButton", scene::VehicleSelection, "Canvas/Settings/SettingsButton",
                   "FireTruckStand/Vehicle", 4, scene::MissionSelection}),
    [](const auto& info) { return std::string(info.param.label); });
