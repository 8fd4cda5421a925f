// The driving run's pause menu: pause freezes game time and shows the menu; resume, retry
// and exit start time again.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/text.h"
#include "game/driving/Pause.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/menus/menu_kit.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

// Runs the Pause script inside a scene list, so that retry and exit really load scenes and the
// tests can check which index was opened. buildRun makes the run scene and binds the buttons to
// Pause's methods by name; the other entries get a scene with just a camera. Tests either tap the
// buttons or call Pause directly, then read the time scale, the menu's active state and the
// recorded scene loads.
constexpr int kRun = 17;  // "GamePlay"

// A driving scene with the pause button and the (hidden) pause menu with its three
// buttons and the text shown while leaving.
void buildRun(eng::World& w) {
  eng::Camera& camera = addMainCamera(w);
  eng::GameObject& canvas = addCanvas(w, "Canvas", camera);
  eng::Button& pause = addButton(w, canvas, "PauseButton", "button_pause", {-850, 430}, {150, 150});
  eng::GameObject& menu = w.createObject("PauseMenu", &canvas);
  menu.AddComponent<eng::RectTransform>().setSizeDelta({1000, 700});
  eng::Button& resume = addButton(w, menu, "ResumeButton", "button_play", {-300, 0}, {200, 200});
  eng::Button& retry = addButton(w, menu, "RetryButton", "button_retry", {0, 0}, {200, 200});
  eng::Button& exit = addButton(w, menu, "ExitButton", "button_home", {300, 0}, {200, 200});
  eng::Text& loading = rt::test::addText(w, canvas, "LoadingText", {0, -400});
  // Hidden once its buttons are in place. The scene builder runs again on each load, so a reloaded
  // run also starts with the menu closed.
  menu.SetActive(false);

  Pause& p = w.createObject("Pause").AddComponent<Pause>();
  p.PauseMen = menu.ref();
  p.loadingText = eng::Ref<eng::Text>(&loading);
  pause.onClick.addBinding(p, "Pausing");
  resume.onClick.addBinding(p, "Resume");
  retry.onClick.addBinding(p, "Retry");
  exit.onClick.addBinding(p, "Exit");
}

void buildMenu(eng::World& w) { addMainCamera(w); }

struct PauseMenu : ::testing::Test {
  GameWorld gw;

  void SetUp() override {
    std::vector<eng::SceneEntry> list = test::listWith({kRun}, buildRun);
    for (eng::SceneEntry& e : list)
      if (e.index != kRun) e.build = buildMenu;
    gw->setBuildList(std::move(list));
    ASSERT_TRUE(gw->loadSceneNow(kRun));
    gw.frames(2);
    // Drops the load made here, so sceneLoads() lists just what the test itself causes.
    gw.clearTrace();
  }
  Pause& pause() { return *gw->find("Pause")->GetComponent<Pause>(); }
  // Looks the menu up afresh on each call, as a reload replaces the object, and must find it while
  // it is inactive too.
  eng::GameObject* menu() { return gw->findAny("Canvas/PauseMenu"); }
};

}  // namespace

TEST_F(PauseMenu, PauseFreezesTimeAndShowsTheMenuResumeUndoesBoth) {
  gw.tap("Canvas/PauseButton");
  EXPECT_EQ(gw->time().timeScale(), 0);
  EXPECT_TRUE(menu()->activeSelf());
  const double frozenAt = gw->time().time();
  // This second of frames passes with the time scale at 0, so game time must stay exactly equal.
  // The menu's buttons still have to answer taps in that state, or the run could not be resumed.
  gw.seconds(1);
  EXPECT_EQ(gw->time().time(), frozenAt) << "no game time passes while paused";

  gw.tap("Canvas/PauseMenu/ResumeButton");
  EXPECT_EQ(gw->time().timeScale(), 1);
  EXPECT_FALSE(menu()->activeSelf());
  gw.seconds(1);
  EXPECT_GT(gw->time().time(), frozenAt + 0.9);
}

TEST_F(PauseMenu, RetryWhilePausedReloadsTheSceneWithTimeRunning) {
  gw.tap("Canvas/PauseButton");
  // A Ref tests false once its object is destroyed, which a plain pointer into the old scene could
  // not tell.
  eng::Ref<eng::GameObject> oldMenu = menu()->ref();
  gw.tap("Canvas/PauseMenu/RetryButton");
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{kRun}));
  EXPECT_FALSE(oldMenu) << "a fresh copy of the scene";
  EXPECT_EQ(gw->activeScene().index, kRun);
  EXPECT_EQ(gw->time().timeScale(), 1);
  EXPECT_FALSE(menu()->activeSelf());
  const double t = gw->time().time();
  gw.seconds(0.5);
  EXPECT_GT(gw->time().time(), t + 0.4) << "the reloaded scene runs";
}

TEST_F(PauseMenu, ExitShowsPleaseWaitThenOpensTheMenuScene) {
  struct Case {
    std::string menuLevelName;  // empty: the default
    int expectedIndex;
  };
  const Case cases[] = {{"", 0}, {"ModeSelection", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuLevelName);
    // The previous case ended in a menu scene, so the run is loaded again, and the trace is
    // cleared to keep this load out of the list compared below.
    ASSERT_TRUE(gw->loadSceneNow(kRun));
    gw.frames(1);
    gw.clearTrace();
    if (!c.menuLevelName.empty()) pause().menuLevelName = c.menuLevelName;
    EXPECT_EQ(pause().menuLevelName, c.menuLevelName.empty() ? "MainMenu" : c.menuLevelName);
    pause().Pausing();
    // Called straight, as the button does, to read the text before the frame's load.
    pause().Exit();
    EXPECT_EQ(gw->find("Canvas/LoadingText")->GetComponent<eng::Text>()->text, "Please Wait ...");
    EXPECT_EQ(gw->time().timeScale(), 1);
    // Exit only requests the load; this frame carries it out.
    gw.frames(1);
    EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{c.expectedIndex}));
  }
}

TEST_F(PauseMenu, ExitWithoutItsTextStaysInTheRun) {
  Pause& p = pause();
  p.loadingText.reset();
  // Pausing first sets the time scale to 0, so the check below can tell whether Exit got as far as
  // starting time again.
  p.Pausing();
  // The guard keeps the failure on the missing text inside the script and logs it under Pause.
  // Exit writes the text before it restarts time or asks for a scene, so neither happens and the
  // run stays open, still paused.
  gw.world().guard(p, "Exit", [&] { p.Exit(); });
  gw.frames(1);
  EXPECT_EQ(gw->activeScene().index, kRun);
  EXPECT_EQ(gw->time().timeScale(), 0) << "the step stopped at the missing text";
  EXPECT_TRUE(gw->log().containsPart("Pause"));
}
