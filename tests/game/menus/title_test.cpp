/*
 * Drives the title menu and the scene content chooser through a simulated world, stepping time by
 * frames or seconds and then reading back sounds, scene loads, preferences and object states. The
 * Title tests start from a loaded MainMenu with an empty trace, tap buttons, and check what
 * happens before and after each delay. The chooser tests build a tiny scene around one Load
 * component. They store a preference first, load the scene, run one frame, and compare which cars
 * or modes became active.
 */
#include <gtest/gtest.h>

#include "engine/platform/os_services.h"
#include "engine/platform/prefs.h"
#include "engine/render/ui/button.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/menus/Load.h"
#include "game/menus/particleControl.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;

namespace {

// The trace is emptied after loading, so a test sees only what happens from its own first frame
// on.
struct Title : ::testing::Test {
  GameWorld gw;
  void SetUp() override {
    ASSERT_TRUE(gw->loadSceneNow("MainMenu"));
    gw.clearTrace();
  }
  eng::GameObject& object(const char* name) {
    eng::GameObject* o = gw->find(name);
    // Callers get a reference, so a missing object has to throw; GoogleTest reports the exception
    // as a failure of that test.
    if (!o) throw std::runtime_error(std::string("no object ") + name);
    return *o;
  }
};

}  // namespace

TEST_F(Title, StartSetsUpTheDeviceAndPlaysTheTitleSoundsAfterHalfASecond) {
  gw.frames(1);
  EXPECT_FALSE(gw->input().multiTouchEnabled);
  EXPECT_TRUE(gw->os().keepScreenAwake());
  EXPECT_EQ(GameManager::Instance().loading, 1);
  EXPECT_EQ(gw->prefs().GetInt("A1"), 1);
  gw.frames(29);  // 0.5 s after start, not yet
  EXPECT_TRUE(gw.sounds().empty());
  gw.frames(1);
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource", "PlayEffect", "policeSiren"},
                                               {"effectSource", "PlayEffect", "carSkid"}}));
}

TEST_F(Title, PlayButtonClicksThenOpensVehicleSelectionOneSecondLater) {
  // A full second lets the two title sounds, due just after half a second, play out; clearing the
  // trace then leaves the click as the only entry to compare.
  gw.seconds(1);
  gw.clearTrace();
  gw.tap("Canvas/PlayButton");
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource3", "PlayEffect3", "buttonClicked"}}));
  float pulse = 0;  // a tween with no scene object: only killing all tweens ends it
  // (The scenes' own tweens come and go with them, so this one is watched by itself.)
  const eng::Tween stray = eng::DOTo(gw.world(), [&] { return pulse; }, [&](float v) { pulse = v; }, 1, 30).SetLoops(-1);
  // The two waits bracket the one-second delay: at 0.9 s the title is still active, at 1.1 s scene
  // 1 has replaced it.
  gw.seconds(0.9);
  EXPECT_EQ(gw->activeScene().index, 0);
  EXPECT_TRUE(stray.IsActive());
  gw.seconds(0.2);
  EXPECT_EQ(gw->activeScene().index, 1);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{1}));
  EXPECT_FALSE(stray.IsActive()) << "all tweens are killed";
}

TEST_F(Title, WorkshopButtonWorksOnceAndOpensTheModePicker) {
  gw.frames(1);
  eng::GameObject& button = object("WorkshopButton");
  rt::test::tapObject(gw.world(), button);
  EXPECT_FALSE(button.GetComponent<eng::Button>()->interactable) << "cannot be pressed twice";
  // The second tap lands on a button that is no longer interactable, so it must add no further
  // click.
  rt::test::tapObject(gw.world(), button);
  int clicks = 0;
  // The comparison binds tighter than +=, so each matching entry adds 1 and other sounds add 0.
  for (const SoundOp& s : gw.sounds()) clicks += s == SoundOp{"effectSource2", "PlayEffect2", "buttonClick"};
  EXPECT_EQ(clicks, 1);
  gw.seconds(0.2);
  EXPECT_EQ(gw->activeScene().name, "ModeSelection");
}

TEST_F(Title, ParticlesShowOnRequest) {
  gw.frames(1);
  // The particles are expected to start inactive, so the lookup is findAny, and the null check
  // must pass before the pointer is used.
  eng::GameObject* money = gw->findAny("Canvas/MoneyParticles");
  ASSERT_NE(money, nullptr);
  EXPECT_FALSE(money->activeSelf());
  // The method is looked up by its string name, so renaming it breaks this test at run time and
  // not at compile time.
  object("TitleScripts").GetComponent<particleControl>()->callMethod("forParticles");
  EXPECT_TRUE(money->activeSelf());
}

TEST_F(Title, WithoutASoundManagerTheButtonLogsOneLineAndStays) {
  // The sound manager goes before the first frame, so the title's scripts never run a frame with
  // it present.
  gw->destroy(object("SoundManager"));
  gw.frames(1);
  rt::test::tapObject(gw.world(), object("PlayButton"));
  // Two seconds is well past the one-second delay after which a working play button changes scene.
  gw.seconds(2);
  EXPECT_EQ(gw->activeScene().index, 0);
  EXPECT_GE(gw->log().errorCount(), 1);
  EXPECT_TRUE(gw->log().containsPart("particleControl"));
}

namespace {

// A scene named `name` holding two cars and three modes, all hidden, and a chooser.
struct ChooserScene {
  std::vector<eng::GameObject*> cars, modes;
};

// Preferences must be stored before the frame that follows this call. The builder captures s by
// reference, so the load has to happen here, while s is still alive. The returned pointers refer
// to objects owned by gw's scene.
ChooserScene chooser(GameWorld& gw, const std::string& name) {
  ChooserScene s;
  gw->setBuildList({{0, name, [&s](eng::World& w) {
                       auto& l = w.createObject("Chooser").AddComponent<Load>();
                       for (int i = 0; i < 2; ++i) {
                         s.cars.push_back(&w.createObject("car" + std::to_string(i)));
                         // Everything starts hidden, so whatever is active later was switched on
                         // by the chooser.
                         s.cars.back()->SetActive(false);
                         // Cars are added in index order, so a stored value of 1 means car1; the
                         // modes below follow the same rule.
                         l.car.push_back(s.cars.back()->ref());
                       }
                       for (int i = 0; i < 3; ++i) {
                         s.modes.push_back(&w.createObject("mode" + std::to_string(i)));
                         s.modes.back()->SetActive(false);
                         l.modes.push_back(s.modes.back()->ref());
                       }
                     }}});
  gw->loadSceneNow(0);
  return s;
}

std::vector<bool> shown(const std::vector<eng::GameObject*>& objs) {
  std::vector<bool> out;
  for (auto* o : objs) out.push_back(o->activeSelf());
  return out;
}

}  // namespace

TEST(SceneContentChooser, ShowsTheChosenCarInAssembly) {
  // With two cars, 7 is past the end and shows the last one, index 1.
  const std::pair<int, std::vector<bool>> cases[] = {{0, {true, false}}, {1, {false, true}}, {7, {false, true}}};
  for (const auto& [selected, expected] : cases) {
    // A new world for each case keeps one case's active objects out of the next.
    GameWorld gw;
    gw->prefs().SetInt("SelectedCar", selected);
    ChooserScene s = chooser(gw, "Assembly");
    gw.frames(1);
    EXPECT_EQ(shown(s.cars), expected) << "SelectedCar " << selected;
    EXPECT_EQ(shown(s.modes), (std::vector<bool>{false, false, false}));
  }
}

TEST(SceneContentChooser, ShowsTheChosenModeInGamePlayAndNothingElsewhere) {
  {
    GameWorld gw;
    gw->prefs().SetInt("selectedMode", 2);
    ChooserScene s = chooser(gw, "GamePlay");
    gw.frames(1);
    EXPECT_EQ(shown(s.modes), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shown(s.cars), (std::vector<bool>{false, false}));
  }
  {
    GameWorld gw;
    gw->prefs().SetInt("selectedMode", 1);
    // Both stored choices name existing objects, so it is the scene's name that keeps everything
    // hidden.
    gw->prefs().SetInt("SelectedCar", 1);
    ChooserScene s = chooser(gw, "MissionSelection");
    gw.frames(1);
    EXPECT_EQ(shown(s.modes), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(shown(s.cars), (std::vector<bool>{false, false}));
  }
  // A stored mode the scene has no object for (a damaged or older store): the first mode's
  // content, so the road is never left without its sky.
  for (const int bad : {9, 3, -1}) {
    SCOPED_TRACE(bad);
    GameWorld gw;
    gw->prefs().SetInt("selectedMode", bad);
    ChooserScene s = chooser(gw, "GamePlay");
    gw.frames(1);
    // With three modes, 3 is the first index past the end and -1 lies below the start. Both fall
    // back to index 0, unlike an oversized car number, which shows the last car.
    EXPECT_EQ(shown(s.modes), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(gw->log().errorCount(), 0);
  }
}

// The title's workshop button opens the workshop hub, and the hub's back button comes home
// to a title whose workshop button works again.
TEST(TitleWorkshop, TheWorkshopButtonOpensTheHubAndItsBackComesHome) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(rt::scene::MainMenu.index));
  gw.frames(2);
  gw.tap("Canvas/WorkshopButton");
  gw.seconds(0.5);
  // This is an assertion because the next tap needs the hub's own back button.
  ASSERT_EQ(gw->activeScene().name, "ModeSelection");
  gw.tap("Canvas/BackButton");
  gw.frames(2);
  EXPECT_EQ(gw->activeScene().index, rt::scene::MainMenu.index);
  // The button is looked up afresh because the title was loaded again after the hub.
  EXPECT_TRUE(gw->find("Canvas/WorkshopButton")->findComponent<eng::Button>()->interactable)
      << "the workshop button works again on the way back";
}
