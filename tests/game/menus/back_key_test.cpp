// The back key (Escape, a phone's back key): in every kind of scene it does what the scene's
// way back does, closes whatever is open above the scene first, and on the title asks
// whether to quit. Checked on a small fixture and on the shipped scenes, through the
// world's input like the window's key would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/menus/BackKey.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/game_world.h"
#include "tests/support/test_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

namespace scene = rt::scene;

// One press of the back key, then a frame for what it started.
void pressBack(eng::World& w) {
  // The key is down for one frame and up for the next, so two calls in a row make two separate
  // presses instead of one long hold. The second frame also means that checks right after a call
  // see the scene two frames after the key went down.
  w.input().setBackKey(true);
  w.runFrames(1);
  w.input().setBackKey(false);
  w.runFrames(1);
}

// Tells whether the object can be seen, counting hidden parents: an active panel under an inactive
// group reads as not shown. A path that matches nothing throws instead of returning false, since
// otherwise a mistyped name would satisfy every check that something is closed.
bool shown(GameWorld& gw, const std::string& path) {
  const eng::GameObject* o = gw->findAny(path);
  if (!o) throw std::runtime_error("no object " + path);
  return o->activeInHierarchy();
}

}  // namespace

// ---------------------------------------------------------------- the script on a fixture

TEST(BackKeyScript, ClicksTheFirstButtonAFingerCouldPressAndNothingElse) {
  rt::test::TestWorld tw;
  std::vector<std::string> clicks;
  // Kept in creation order, so the indices below follow the names: 0 Hidden, 1 Greyed, 2 Disabled,
  // 3 Close, 4 Back.
  std::vector<eng::Button*> buttons;
  tw.build([&](eng::World& w) {
    eng::Camera& cam = addMainCamera(w);
    eng::GameObject& canvas = addCanvas(w, "Canvas", cam);
    for (const char* name : {"Hidden", "Greyed", "Disabled", "Close", "Back"}) {
      eng::Button& b = addButton(w, canvas, name, name, {0, 0}, {150, 150});
      // The name is captured by value because the loop variable is gone by the time a click
      // arrives; the click list is shared by reference.
      b.onClick.AddListener([&clicks, name] { clicks.push_back(name); });
      buttons.push_back(&b);
    }
    // Three different reasons why a finger could not press a button: its object is inactive, it is
    // not interactable, or its component is disabled. They come first in the key's list, so the
    // press has to pass over each kind before it reaches Close.
    buttons[0]->gameObject().SetActive(false);
    buttons[1]->interactable = false;
    buttons[2]->setEnabled(false);
    auto& key = w.createObject("Keys").AddComponent<BackKey>();
    for (eng::Button* b : buttons) key.buttons.push_back(eng::Ref<eng::Button>(b));
  });
  tw.frames(1);
  tw.frames(5);
  EXPECT_TRUE(clicks.empty()) << "nothing without the key";
  pressBack(tw.world());
  // Back could be pressed too, but one press gives one click, and list order decides which button
  // gets it.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
  // With Close hidden the same list now yields Back. The clicks add up over the test, hence both
  // names in the next check.
  buttons[3]->gameObject().SetActive(false);
  pressBack(tw.world());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Back"}));
  // Destroyed, not just hidden, while the key still lists it: the reference left in the list must
  // be skipped without a click or a logged error.
  tw->destroy(buttons[4]->gameObject());
  tw.frames(1);
  pressBack(tw.world());
  EXPECT_EQ(clicks.size(), 2u) << "with no button left to press the key does nothing";
  EXPECT_EQ(tw->log().errorCount(), 0);
}

// ---------------------------------------------------------------- a scene's way back

namespace {

struct WayBack {
  const char* scene;
  std::vector<int> loads;  // the scenes the back key leads through, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const WayBack& c, std::ostream* os) { *os << c.scene; }

}  // namespace

class SceneWayBack : public ::testing::TestWithParam<WayBack> {};

TEST_P(SceneWayBack, TheBackKeyDoesWhatTheBackButtonDoes) {
  const WayBack& c = GetParam();
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(c.scene));
  gw.frames(2);
  // Cleared after the scene has opened, so that the loads compared below are those that follow the
  // press.
  gw.clearTrace();
  pressBack(gw.world());
  gw.seconds(2.5);  // long enough for the loading scene to pass
  // The whole list is compared, so a missing, extra or swapped load fails. From MissionSelection
  // the key must pass through Loading and then reach VehicleSelection, while from VehicleSelection
  // it goes straight to MainMenu.
  EXPECT_EQ(gw.sceneLoads(), c.loads);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menus, SceneWayBack,
                         ::testing::Values(WayBack{"VehicleSelection", {scene::MainMenu.index}},
                                           WayBack{"MissionSelection",
                                                   {scene::Loading.index, scene::VehicleSelection.index}}),
                         [](const auto& info) { return std::string(info.param.scene); });

// ---------------------------------------------------------------- the title asks, and stays

TEST(TitleBackKey, AsksWhetherToQuitAndAgainClosesTheQuestionWithoutQuitting) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
  gw.frames(2);
  pressBack(gw.world());
  ASSERT_TRUE(shown(gw, "Canvas/Prompts/Prompt"));
  // The exit and the rate question appear at the same object path, so only the heading proves that
  // this is the one about quitting.
  EXPECT_EQ(gw->findAny("Canvas/Prompts/Prompt/Board/Heading")->findComponent<eng::Text>()->text, "EXIT GAME");
  pressBack(gw.world());
  EXPECT_FALSE(shown(gw, "Canvas/Prompts/Prompt"));
  // A second more, so that a quit or scene change that comes late would still be caught.
  gw.seconds(1);
  EXPECT_EQ(gw->activeScene().index, scene::MainMenu.index);
  EXPECT_EQ(gw.eventCount("quit"), 0u);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// ---------------------------------------------------------------- what is open closes first

namespace {

struct OpenThing {
  const char* label;
  const char* scene;
  // Tapped in order, each on what the one before brought up: the grown-up check needs the rate
  // button first and then the prompt's yes button.
  std::vector<std::string> taps;  // what opens it
  const char* open;               // the object that shows while it is open
};

void PrintTo(const OpenThing& c, std::ostream* os) { *os << c.label; }

}  // namespace

class OpenAboveTheScene : public ::testing::TestWithParam<OpenThing> {};

TEST_P(OpenAboveTheScene, TheBackKeyClosesItAndTheSceneStays) {
  const OpenThing& c = GetParam();
  GameWorld gw;
  // Set before the load, like the other state a scene opens with; the fire truck's lock card case
  // taps a button inside that vehicle's group.
  GameManager::Instance().forTruckSelect = true;  // mission selection shows the fire truck's missions
  ASSERT_TRUE(gw->loadSceneNow(c.scene));
  gw.frames(2);
  const int scene = gw->activeScene().index;
  for (const std::string& t : c.taps) gw.tap(t);
  // Without this a tap that opened nothing would let the closed check after the press pass for no
  // reason.
  ASSERT_TRUE(shown(gw, c.open));
  gw.clearTrace();
  pressBack(gw.world());
  // Checked directly after the press, because a lock card also goes by itself after about 2.5 s
  // and a later check could not tell the two apart.
  EXPECT_FALSE(shown(gw, c.open));
  EXPECT_EQ(gw->time().timeScale(), 1.0f) << "a closed settings panel lets time run again";
  // Longer than the 1.8 s the loading scene takes, so leaving by way of it would show up in the
  // checks below.
  gw.seconds(2.5);
  EXPECT_EQ(gw->activeScene().index, scene);
  EXPECT_TRUE(gw.sceneLoads().empty());
  EXPECT_TRUE(gw.urls().empty());
  EXPECT_EQ(gw.eventCount("quit"), 0u);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAboveTheScene,
    ::testing::Values(
        OpenThing{"TheExitPrompt", "MainMenu", {"Canvas/ExitButton"}, "Canvas/Prompts/Prompt"},
        OpenThing{"TheRatePrompt", "MainMenu", {"Canvas/RateButton"}, "Canvas/Prompts/Prompt"},
        OpenThing{"TheGrownUpCheck", "MainMenu", {"Canvas/RateButton", "Canvas/Prompts/Prompt/Board/YesButton"},
                  "Canvas/GrownUp/CheckPanel"},
        OpenThing{"TheTitlesSettings", "MainMenu", {"Canvas/Settings/SettingsButton"}, "Canvas/Settings/Panel"},
        OpenThing{"TheVehiclesSettings", "VehicleSelection", {"Canvas/Settings/SettingsButton"},
                  "Canvas/Settings/Panel"},
        OpenThing{"AVehiclesLockCard", "VehicleSelection", {"PoliceStand/Vehicle"}, "Canvas/UnlockPanel"},
        OpenThing{"AMissionsLockCard", "MissionSelection", {"Canvas/fireTruck/truckButton2"}, "Canvas/lockPanel"},
        OpenThing{"TheMissionsSettings", "MissionSelection", {"Canvas/Settings/SettingsButton"},
                  "Canvas/Settings/Panel"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- the driving run

TEST(DrivingRunBackKey, PausesResumesAndLeavesAFinishedRun) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow("GamePlay"));
  gw.frames(2);
  pressBack(gw.world());
  EXPECT_TRUE(shown(gw, "Canvas/PauseMenu"));
  // Time stands still from here, so the next press has to be handled at time scale 0 or the run
  // could never be resumed with the key.
  EXPECT_EQ(gw->time().timeScale(), 0.0f);
  pressBack(gw.world());
  EXPECT_FALSE(shown(gw, "Canvas/PauseMenu"));
  EXPECT_EQ(gw->time().timeScale(), 1.0f);

  gw.tap("Canvas/Settings/SettingsButton");
  ASSERT_TRUE(shown(gw, "Canvas/Settings/Panel"));
  pressBack(gw.world());
  EXPECT_FALSE(shown(gw, "Canvas/Settings/Panel"));
  // If the same press also reached the run itself, the pause menu would now be up behind the
  // closed settings.
  EXPECT_FALSE(shown(gw, "Canvas/PauseMenu")) << "one press closes one thing";

  gw->findAny("Canvas/LostMenu")->SetActive(true);  // as a lost run shows it
  gw.clearTrace();
  pressBack(gw.world());
  // Only the two frames of the press have passed, so the load must start at once, and it goes
  // straight to the title without the loading scene.
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{scene::MainMenu.index}));
  EXPECT_EQ(gw->log().errorCount(), 0);
}
