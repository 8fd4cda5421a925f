// The shipped menu scenes (title, vehicle selection, mission selection, loading), loaded from
// their files and played through the pointer like a child would: every reference the
// scripts follow is set, the road of a fresh install, the interstitial passes of the
// loading scene, the settings panel and the title's prompts behind the grown-up check.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "engine/platform/os_services.h"
#include "engine/platform/prefs.h"
#include "engine/render/material.h"
#include "engine/render/screen_point.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/slider.h"
#include "engine/render/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/menus/GrownUpCheck.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/SettingPopup.h"
#include "game/settings.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;
using rt::test::scriptsOf;
using rt::test::unsetField;

namespace {

namespace scene = rt::scene;

// A path that names no object throws, so a renamed or removed object fails the test instead of
// reading as hidden. An object counts as shown only when its parents are active too.
bool shown(GameWorld& gw, const std::string& path) {
  const eng::GameObject* o = gw->findAny(path);
  if (!o) throw std::runtime_error("no object " + path);
  return o->activeInHierarchy();
}

// Fields that no script follows, so the scenes may leave them empty.
const std::set<std::string> kMenuUnusedFields = {
    "mainemenu.settingpanel",  // named by the title script, used by none
    "SettingPopup.Rateus",     // likewise
    "TweenAnimation.target",   // empty: the animation's own object
};

}  // namespace

// ---------------------------------------------------------------- every reference is set

class MenuSceneFile : public ::testing::TestWithParam<const char*> {};

// Loads one scene per parameter and walks the fields each script declares. `unsetField` answers
// with a text that is empty for a field in order, so a failure prints the fault beside the
// object's path.
TEST_P(MenuSceneFile, SetsEveryFieldTheScriptsFollowAndBindsEveryButton) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(GetParam()));
  gw.frames(2);  // starts run; listeners wired at start are in place
  int checked = 0;
  for (eng::Script* s : scriptsOf(gw)) {
    for (const eng::FieldInfo& f : s->scriptType().fields()) {
      const std::string name = s->typeName() + "." + f.name;
      // The key is the script's type name, a dot and the field name. An exemption therefore holds
      // for that field on every object carrying the script, and renaming either part brings the
      // check back.
      if (kMenuUnusedFields.count(name)) continue;
      EXPECT_EQ(unsetField(*s, f), "") << s->gameObject().path() << ": " << name;
      ++checked;
    }
  }
  // Guards against a pass by emptiness: if the scene gave no scripts or fields, the loop above
  // would have checked nothing.
  EXPECT_GT(checked, 10);
  // The prompt's yes and no are wired by the prompt manager each time a prompt opens.
  std::set<const eng::Button*> wiredOnOpen;
  // The prompt buttons are collected by pointer first, so that the loop below can excuse them. At
  // this point no prompt has been opened, so they may still have nothing to call.
  for (const PopUpManager* pm : gw->findObjectsOfType<PopUpManager>(true)) {
    wiredOnOpen.insert(pm->yes.get());
    wiredOnOpen.insert(pm->no.get());
  }
  for (eng::GameObject* o : gw->allObjects()) {
    if (auto* b = o->findComponent<eng::Button>(); b && !wiredOnOpen.count(b)) {
      // Bindings and listeners are added together because either kind is enough to make a button
      // work.
      EXPECT_GT(b->onClick.bindings().size() + static_cast<size_t>(b->onClick.listenerCount()), 0u)
          << o->path() << " does nothing when tapped";
    }
    if (auto* sl = o->findComponent<eng::Slider>()) {
      // Exactly one binding: none would leave the slider dead, and a second would handle each
      // change twice.
      EXPECT_EQ(sl->onValueChanged.bindings().size(), 1u) << o->path();
    }
  }
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, MenuSceneFile,
                         ::testing::Values("MainMenu", "VehicleSelection", "MissionSelection", "Loading"));

// Every button, shown now or later, lies wholly on the screen and is at least 150 canvas
// units (here: pixels) each way, so that a small finger finds it.
class MenuButtons : public ::testing::TestWithParam<const char*> {};

// Measures each button in screen pixels from two opposite corners, whether it sits on a canvas or
// stands in the world as a sprite with a collider.
TEST_P(MenuButtons, AreBigAndOnTheScreen) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(GetParam()));
  gw.frames(1);
  const eng::vec2 screen = gw->screenSize();
  int buttons = 0;
  for (eng::GameObject* o : gw->allObjects()) {
    if (!o->findComponent<eng::Button>()) continue;
    eng::vec2 lo, hi;
    // A button with a `RectTransform` is measured through its own canvas; one without must carry a
    // `BoxCollider2D`, whose bounds are its tappable area.
    if (const auto* rect = o->findComponent<eng::RectTransform>()) {
      const auto corners = rect->GetWorldCorners();
      // Corners 0 and 2 are diagonal, the lower left and the upper right, so `hi - lo` below gives
      // the width and the height.
      lo = rect->canvas()->worldToScreen(corners[0]);
      hi = rect->canvas()->worldToScreen(corners[2]);
    } else {
      const eng::Bounds b = o->findComponent<eng::BoxCollider2D>()->bounds();
      lo = eng::screenPointOfWorld(gw.world(), b.min());
      hi = eng::screenPointOfWorld(gw.world(), b.max());
    }
    ++buttons;
    // Half a pixel is left for rounding in the conversion: a width of 149.6 passes, 149.4 fails.
    EXPECT_GE(hi.x - lo.x, 149.5f) << o->path();
    EXPECT_GE(hi.y - lo.y, 149.5f) << o->path();
    EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= screen.x && hi.y <= screen.y)
        << o->path() << " from " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y;
  }
  // Keeps the test from passing on a scene in which few or no buttons were found.
  EXPECT_GE(buttons, 7);
}

INSTANTIATE_TEST_SUITE_P(Shipped, MenuButtons,
                         ::testing::Values("MainMenu", "VehicleSelection", "MissionSelection"));

// ---------------------------------------------------------------- the road of a fresh install

namespace {

// The order here (police, boat, helicopter) is the order of the expected values in the test below.
// The fire truck has no entry, so hands and locks do not share indices.
const char* const kLocks[] = {"PoliceStand/Vehicle/Lock", "BoatStand/Vehicle/Lock", "HeliStand/Vehicle/Lock"};
const char* const kHands[] = {"FireTruckStand/Hand", "PoliceStand/Hand", "BoatStand/Hand", "HeliStand/Hand"};

// Answers in the order of the paths, so that a whole group of objects can be compared with one
// list.
std::vector<bool> shownAll(GameWorld& gw, const std::vector<std::string>& paths) {
  std::vector<bool> out;
  for (const std::string& p : paths) out.push_back(shown(gw, p));
  return out;
}

// Must be called with the title active, and leaves vehicle selection one frame old. A failed
// ASSERT returns from this helper alone: the calling test goes on, so its later failures may
// merely follow from this one.
void toVehicleSelection(GameWorld& gw) {
  gw.tap("Canvas/PlayButton");
  gw.seconds(1.1);
  ASSERT_EQ(gw->activeScene().index, scene::VehicleSelection.index);
  gw.frames(1);
}

}  // namespace

class FreshInstall : public ::testing::TestWithParam<bool> {};

// Played twice, with the boat locked and with it open. The boat's state changes the locks, the
// hands and the boat panel, while the route through the scenes must stay the same.
TEST_P(FreshInstall, TitleToVehiclesToTheFireTrucksMissionsAndTheHouseFire) {
  const bool boatOpen = GetParam();
  GameWorld gw;
  // Written before the title loads, so that scripts reading the preference as they start already
  // find it.
  if (boatOpen) gw->prefs().SetInt(keys::lockOpen, 1);
  ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
  gw.frames(1);
  toVehicleSelection(gw);

  const std::vector<std::string> locks(std::begin(kLocks), std::end(kLocks));
  const std::vector<std::string> hands(std::begin(kHands), std::end(kHands));
  // With the boat locked the three locks read true, true, true; with it open they read true,
  // false, true.
  EXPECT_EQ(shownAll(gw, locks), (std::vector<bool>{true, !boatOpen, true}));
  // The hands point at what can be played: the fire truck in both cases, and the boat when it is
  // open.
  EXPECT_EQ(shownAll(gw, hands), (std::vector<bool>{true, false, boatOpen, false}));
  EXPECT_FALSE(shown(gw, "FireTruckStand/Light"));
  gw.seconds(1.6);
  EXPECT_TRUE(shown(gw, "HeliStand/Light")) << "the lights come on 1.5 s after the start";

  // The fire truck, then the boat before the 2 s are up: the fire truck's missions follow.
  gw.clearTrace();
  gw.tap("FireTruckStand/Vehicle");
  gw.seconds(0.5);
  gw.tap("BoatStand/Vehicle");
  // The second tap still reaches the boat: a locked boat answers with its panel, an open one does
  // not.
  EXPECT_EQ(shown(gw, "Canvas/BoatPanel"), !boatOpen);
  // The full list is compared, so the boat's tap may add a click but no selection sound of its
  // own.
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource", "PlayEffect", "fireTruckSelect"},
                                               {"effectSource3", "PlayEffect3", "buttonClicked"}}));
  // Together with the 0.5 s above this makes 2.1 s since the fire truck was tapped, just past its
  // delay. Had the boat's tap restarted the wait, the loading scene would not be active yet.
  gw.seconds(1.6);
  ASSERT_EQ(gw->activeScene().index, scene::Loading.index);
  const eng::GameObject* music = gw->find("BgS");
  ASSERT_NE(music, nullptr) << "the music plays on through the loading scene";
  EXPECT_EQ(music->GetComponent<eng::AudioSource>()->clip->name, "gameplay_0");
  EXPECT_TRUE(music->GetComponent<eng::AudioSource>()->isPlaying());
  gw.seconds(1.9);
  ASSERT_EQ(gw->activeScene().index, scene::MissionSelection.index);
  gw.frames(1);
  // Of the four vehicle groups only the fire truck's is shown, although the boat was tapped last.
  EXPECT_EQ(shownAll(gw, {"Canvas/police", "Canvas/fireTruck", "Canvas/boat", "Canvas/helliMode"}),
            (std::vector<bool>{false, true, false, false}));
  // The second mission's button is visible but carries its lock instead of its selection picture,
  // and the hand shown is `forTruckHand`, not `handForHouse`.
  EXPECT_EQ(shownAll(gw, {"Canvas/fireTruck/truckButton1", "Canvas/fireTruck/truckButton2",
                          "Canvas/fireTruck/truckButton2/LockedSchool", "Canvas/fireTruck/truckButton2/schoolSelect",
                          "Canvas/fireTruck/forTruckHand", "Canvas/fireTruck/handForHouse"}),
            (std::vector<bool>{true, true, true, false, true, false}));

  // The locked office shows its panel and stays; the house fire starts through the loading scene.
  gw.tap("Canvas/fireTruck/truckButton2");
  EXPECT_TRUE(shown(gw, "Canvas/lockPanel"));
  gw.seconds(0.5);
  EXPECT_EQ(gw->activeScene().index, scene::MissionSelection.index);
  gw.tap("Canvas/fireTruck/truckButton1");
  EXPECT_TRUE(GameManager::Instance().home);
  gw.seconds(2);
  EXPECT_EQ(gw->activeScene().index, scene::FireTruck.index);
  // The trace was cleared in vehicle selection, so the list starts with the first pass through the
  // loading scene. It also proves that the locked mission's tap loaded nothing in between.
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{scene::Loading.index, scene::MissionSelection.index, scene::Loading.index,
                                               scene::FireTruck.index}));
  EXPECT_EQ(gw->log().errorCount(), 0) << "no step met a missing reference";
}

INSTANTIATE_TEST_SUITE_P(Boat, FreshInstall, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BoatOpen" : "BoatLocked"; });

// Goes to vehicle selection, back to the title and there again within one launch. The preference
// is checked at the end because it is what can carry the visit over to a later launch.
TEST(FreshInstallHands, TheGeneralHandShowsOnTheFirstVisitOnly) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
  gw.frames(1);
  toVehicleSelection(gw);
  EXPECT_TRUE(shown(gw, "FireTruckStand/Hand"));
  gw.tap("Canvas/BackButton");
  gw.frames(2);
  ASSERT_EQ(gw->activeScene().index, scene::MainMenu.index);
  toVehicleSelection(gw);
  EXPECT_FALSE(shown(gw, "FireTruckStand/Hand"));
  EXPECT_EQ(gw->prefs().GetInt(keys::handAsst), 1);
}

// ---------------------------------------------------------------- ads

TEST(TitleAds, TheAdManagerAsksForChildSafeTestAdsWithTheBannerAtTheBottom) {
  // Reduces the ad events to three kinds of call with their arguments and compares the whole list,
  // so a wrong order or a second banner fails as well as a wrong value.
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
  gw.seconds(2.1);
  // The expected unit names come from the settings in force, so changing them there needs no
  // change here.
  const GameSettings& s = currentSettings();
  std::vector<std::string> calls;
  for (const auto& e : gw.events("ad")) {
    const std::string op = e.at("op");
    if (op == "sdk.configure") calls.push_back(op + " " + e.at("rating").get<std::string>() + " " +
                                               e.at("childDirected").get<std::string>());
    if (op == "sdk.banner.create") calls.push_back(op + " " + e.at("unit").get<std::string>() + " " +
                                                   e.at("position").get<std::string>());
    if (op == "sdk.interstitial.create") calls.push_back(op + " " + e.at("unit").get<std::string>());
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"sdk.configure G true",
                                             "sdk.banner.create " + s.testBannerUnit + " Bottom",
                                             "sdk.interstitial.create " + s.testInterstitialUnit}));
}

// ---------------------------------------------------------------- the loading scene's interstitials

TEST(LoadingPasses, InterstitialsOnTheThirdFifthAndSeventhPassOneSecondIn) {
  // Shuttles between vehicle and mission selection. Odd passes start at the vehicles and even ones
  // at the missions, so the three passes expected to show an ad all lead to mission selection.
  GameWorld gw;
  // The cast to a reference throws if the world runs with other ads, so the test cannot go on
  // without a way to close the interstitial.
  auto& sdk = dynamic_cast<eng::StandInAds&>(gw->ads());
  ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
  gw.frames(1);
  toVehicleSelection(gw);
  gw.seconds(3);  // the title's ad manager has its first interstitial loaded

  std::vector<int> passesWithAd;
  for (int pass = 1; pass <= 8; ++pass) {
    SCOPED_TRACE(pass);
    // Cleared for each pass, so that the events read below belong to this pass alone.
    gw.clearTrace();
    const bool fromVehicles = gw->activeScene().index == scene::VehicleSelection.index;
    gw.tap(fromVehicles ? "FireTruckStand/Vehicle" : "Canvas/BackButton");
    // The way from the vehicles takes longer because the truck's 2 s delay comes before the
    // loading scene; the back button has no such wait.
    gw.seconds(fromVehicles ? 4.5 : 2.5);
    ASSERT_EQ(gw->activeScene().index, fromVehicles ? scene::MissionSelection.index : scene::VehicleSelection.index);
    // Stays at -1 if the loading scene was never entered, which the ASSERT below catches before
    // the time is used.
    double opened = -1;
    for (const auto& e : gw.events("scene"))
      if (e.at("index") == scene::Loading.index) opened = e.at("t");
    ASSERT_GE(opened, 0) << "through the loading scene";
    for (const auto& e : gw.events("ad")) {
      if (e.at("op") != "ShowInterstitial1") continue;
      EXPECT_TRUE(e.at("shown").get<bool>());
      // Measured from the loading scene's own load event, so the differing delays before it do not
      // matter.
      EXPECT_NEAR(e.at("t").get<double>() - opened, 1.0, 0.05);
      passesWithAd.push_back(pass);
    }
    // Closed after each pass, so that no interstitial is still up when the next pass begins.
    sdk.closeInterstitial();
  }
  EXPECT_EQ(passesWithAd, (std::vector<int>{3, 5, 7}));
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// ---------------------------------------------------------------- the settings panel

namespace {

// One row per scene with a settings panel. A null `button` marks a panel that leads nowhere;
// `leadsTo` is then not read. `music` is the clip expected to be playing on arrival.
struct PanelCase {
  const char* scene;
  std::vector<int> road;  // scenes to walk to it from the title
  const char* button;     // on the panel's board
  int leadsTo;
  const char* music;
};

// GoogleTest finds this by the argument's type and prints the scene's name in failure messages
// instead of the raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.scene; }

std::string settingsPath(const char* part) { return std::string("Canvas/Settings/") + part; }

// Each step starts from the scene before it: the fire truck can be tapped only in vehicle
// selection, so a road to mission selection must list both. Indices other than these two are
// passed over, and an empty road stays on the title.
void walk(GameWorld& gw, const std::vector<int>& road) {
  for (int index : road) {
    if (index == scene::VehicleSelection.index) toVehicleSelection(gw);
    if (index == scene::MissionSelection.index) {
      gw.tap("FireTruckStand/Vehicle");
      gw.seconds(4);
      ASSERT_EQ(gw->activeScene().index, scene::MissionSelection.index);
      gw.frames(1);
    }
  }
}

}  // namespace

class SettingsPanel : public ::testing::TestWithParam<PanelCase> {};

// Opens the panel twice: first to check the pause, the blocked tap and the close button, then to
// leave through the panel's own button.
TEST_P(SettingsPanel, OpensPausesBlocksTheSceneClosesAndNavigates) {
  const PanelCase& c = GetParam();
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
  gw.frames(1);
  walk(gw, c.road);
  const eng::GameObject* music = gw->find("BgS");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->GetComponent<eng::AudioSource>()->clip->name, c.music);

  GameManager& gm = GameManager::Instance();
  gw.tap(settingsPath("SettingsButton"));
  EXPECT_TRUE(shown(gw, settingsPath("Panel")));
  EXPECT_TRUE(gm.ForPause);
  EXPECT_EQ(gw->time().timeScale(), 0.0f);
  // The panel's backdrop takes the taps meant for the scene behind it.
  const int before = gw->sceneLoadCount();
  gw.clearTrace();
  // Picks a control that would lead out of the current scene, so that a tap slipping through would
  // show as a sound or a scene load.
  gw.tap(c.road.empty()                                   ? "Canvas/PlayButton"
         : c.road.back() == scene::VehicleSelection.index ? "FireTruckStand/Vehicle"
                                                          : "Canvas/BackButton");
  EXPECT_TRUE(gw.sounds().empty());
  gw.tap(settingsPath("Panel/Board/CloseButton"));
  EXPECT_FALSE(shown(gw, settingsPath("Panel")));
  EXPECT_FALSE(gm.ForPause);
  EXPECT_EQ(gw->time().timeScale(), 1.0f);
  // Waits with time running again: a load delayed by the pause would come only now.
  gw.seconds(1.2);
  EXPECT_EQ(gw->sceneLoadCount(), before) << "the blocked tap did nothing";

  gw.tap(settingsPath("SettingsButton"));
  // The title's row ends here, with the panel still open.
  if (!c.button) {  // the title's panel leads nowhere
    EXPECT_FALSE(shown(gw, settingsPath("Panel/Board/HomeButton")));
    return;
  }
  gw.tap(settingsPath(c.button));
  gw.seconds(0.3);
  EXPECT_EQ(gw->activeScene().index, c.leadsTo);
  EXPECT_FALSE(gm.ForPause);
  EXPECT_EQ(gw->time().timeScale(), 1.0f) << "the way out of the pause lets time run again";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SettingsPanel,
    ::testing::Values(PanelCase{"MainMenu", {}, nullptr, scene::MainMenu.index, "Bg1"},
                      PanelCase{"VehicleSelection", {scene::VehicleSelection.index}, "Panel/Board/HomeButton",
                                scene::MainMenu.index, "gameplay_0"},
                      PanelCase{"MissionSelection", {scene::VehicleSelection.index, scene::MissionSelection.index},
                                "Panel/Board/HomeButton", scene::MainMenu.index, "gameplay_0"}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST(SettingsPanelScenes, TheLoadingSceneHasNone) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(scene::Loading.index));
  EXPECT_EQ(gw->findObjectOfType<SettingPopup>(true), nullptr);
}

// ---------------------------------------------------------------- the title's prompts

namespace {

// `button` is a child of the title's canvas, and `heading` is the text the shared prompt must show
// for it.
struct PromptCase {
  const char* button;
  const char* heading;
  std::string page;  // "" for the exit prompt, whose yes quits
};

// Built when called rather than as a constant, so the expected pages come from the settings then
// in force.
std::vector<PromptCase> promptCases() {
  const GameSettings& s = currentSettings();
  return {{"RateButton", "RATE US", storePageOf(s, s.packageIdentifier)},
          {"MoreGamesButton", "MORE GAMES", s.moreGamesPage},
          {"PrivacyButton", "PRIVACY POLICY", s.privacyPolicyPage},
          {"ExitButton", "EXIT GAME", ""}};
}

const std::string kBoard = "Canvas/Prompts/Prompt/Board/";
const std::string kCheck = "Canvas/GrownUp/CheckPanel";

// Types a two-digit answer on the check's keys.
void type(GameWorld& gw, int answer) {
  // Tens first, then units: 47 taps Digit4 and Digit7. The answer must lie between 10 and 99,
  // because 120 would ask for a key named Digit12.
  gw.tap(kCheck + "/Board/Digit" + std::to_string(answer / 10));
  gw.tap(kCheck + "/Board/Digit" + std::to_string(answer % 10));
}

}  // namespace

// Each prompt gets a world of its own, so a page opened or a quit requested by one cannot satisfy
// the checks of the next.
TEST(TitlePrompts, EachOpensItsPageOnlyBehindTheGrownUpCheck) {
  ASSERT_TRUE(currentSettings().grownUpCheck) << "the shipped settings switch the check on";
  for (const PromptCase& c : promptCases()) {
    SCOPED_TRACE(c.button);
    GameWorld gw;
    ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
    gw.frames(1);
    auto& os = gw->os();
    gw.tap(std::string("Canvas/") + c.button);
    ASSERT_TRUE(shown(gw, "Canvas/Prompts/Prompt"));
    EXPECT_EQ(gw->find(kBoard + "Heading")->GetComponent<eng::Text>()->text, c.heading);

    // No closes the prompt and opens nothing.
    gw.tap(kBoard + "NoButton");
    EXPECT_FALSE(shown(gw, "Canvas/Prompts/Prompt"));
    gw.tap(std::string("Canvas/") + c.button);
    gw.tap(kBoard + "YesButton");
    // The exit prompt takes its own branch: yes asks the system to quit at once, without the
    // check.
    if (c.page.empty()) {
      EXPECT_TRUE(os.quitRequested());
      EXPECT_FALSE(shown(gw, kCheck)) << "quitting leaves no one alone outside the game";
      continue;
    }
    EXPECT_FALSE(shown(gw, "Canvas/Prompts/Prompt"));
    ASSERT_TRUE(shown(gw, kCheck));
    EXPECT_TRUE(gw.urls().empty()) << "nothing opens before the check";

    auto& check = *gw->find("Canvas/GrownUp")->GetComponent<GrownUpCheck>();
    // Types 10, or 11 when 10 happens to be right, so the answer is always wrong yet still has two
    // digits.
    type(gw, check.answer() == 10 ? 11 : 10);  // a wrong answer drops the page
    EXPECT_FALSE(shown(gw, kCheck));
    EXPECT_TRUE(gw.urls().empty());

    gw.tap(std::string("Canvas/") + c.button);
    gw.tap(kBoard + "YesButton");
    // The answer is read again after the check reopens, so this holds even if the second question
    // differs from the first.
    type(gw, check.answer());
    // The list covers both rounds, so it also shows that the page dropped by the wrong answer did
    // not open late.
    EXPECT_EQ(gw.urls(), (std::vector<std::string>{c.page}));
    EXPECT_FALSE(shown(gw, kCheck));
    EXPECT_EQ(gw->log().errorCount(), 0);
  }
}

// Counts requests and not ads seen, so it does not depend on whether an interstitial could be
// shown the second time.
TEST(TitlePrompts, TheExitPromptAsksForAnInterstitialEachTimeItOpens) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(scene::MainMenu.index));
  gw.seconds(3);  // the ad manager has loaded its first interstitial
  gw.clearTrace();
  for (int i = 0; i < 2; ++i) {
    gw.tap("Canvas/ExitButton");
    gw.tap(kBoard + "NoButton");
  }
  int requests = 0;
  // The comparison adds 1 for a match and 0 otherwise. Operations from before the first tap were
  // cleared above.
  for (const std::string& op : gw.adOps()) requests += op == "ShowInterstitial1";
  EXPECT_EQ(requests, 2);
}
