// The workshop's pickers, played through the pointer on fixtures: the car and level choice
// with its pulse (one choice per visit), the way on after the pulse, the level picker's groups
// of the chosen car, the mode choice that opens the assembly (a mode tapped twice included),
// the slots that look new on a first visit, and the back button at any moment.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "engine/platform/prefs.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "tests/game/menus/pickers_fixture.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;

namespace {

namespace scene = rt::scene;

struct PickerWorld {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  explicit PickerWorld(uint64_t seed = 1) : gw(seed) { gw->setBuildList(test::pickerBuildList()); }
  // A visit: the scene opens, its starts run and the trace begins there.
  void open(int index) {
    ASSERT_TRUE(gw->loadSceneNow(index));
    gw.frames(1);
    gw.clearTrace();
  }
  eng::GameObject& object(const std::string& name) { return test::objectNamed(gw.world(), name); }
  bool on(const std::string& name) { return object(name).activeInHierarchy(); }
  float scaleOf(const std::string& name) { return object(name).transform.localScale.x; }
  int pref(const std::string& key) { return gw->prefs().GetInt(key); }
  std::vector<std::string> loadedNames() {
    std::vector<std::string> out;
    for (const auto& e : gw.events("scene")) out.push_back(e.at("name"));
    return out;
  }
};

struct Pickers : ::testing::Test, PickerWorld {};

// The in-out quadratic ease at a fraction of its step.
float pulseEase(float f) { return f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f); }

struct PickerPulseCase {
  const char* label;
  int scene;
  const char* first;   // the item tapped first
  const char* second;  // another item of the same visit
  int value;           // what the first one passes
  float up, rest;      // the pulse's two scales
  int GameManager::*state;
  const char* firstScene;  // the scene the choice leads to
};
void PrintTo(const PickerPulseCase& c, std::ostream* os) { *os << c.label; }

const PickerPulseCase kPickerPulses[] = {
    {"car picker", scene::CarSelection.index, "Car0", "Car1", 0, 1.3f, 1.2f, &GameManager::CarChoosed, "Loading"},
    // Car 1's groups show by default: its second level passes 4.
    {"level picker", scene::LevelSelection.index, "Level4", "Level3", 4, 1.2f, 1.1f, &GameManager::LevelChoosed, "CourseE"},
};

struct PickerPulse : ::testing::TestWithParam<PickerPulseCase>, PickerWorld {};

}  // namespace

TEST_P(PickerPulse, OneChoicePerVisitPulsesThenGoesOnOnce) {
  const PickerPulseCase& c = GetParam();
  open(c.scene);
  const int before = gm.*c.state;
  test::tapObject(gw.world(), object(c.first));  // clicked on its second frame: 1 frame of pulse so far
  EXPECT_EQ(gm.*c.state, c.value);
  // Each step is 0.3 s (18 frames) of in-out quadratic ease: a third into the first step...
  gw.frames(5);
  EXPECT_NEAR(scaleOf(c.first), 1 + (c.up - 1) * pulseEase(1.0f / 3), 0.003f);
  gw.frames(12);
  EXPECT_NEAR(scaleOf(c.first), c.up, 0.003f) << "the top of the pulse at 0.3 s";
  // A second tap, on another item, mid-pulse: neither its scale nor the state changes.
  test::tapObject(gw.world(), object(c.second));
  EXPECT_EQ(scaleOf(c.second), 1.0f);
  EXPECT_EQ(gm.*c.state, c.value) << "was " << before;
  gw.frames(7);  // half of the second step's 18 frames (the tap took two)
  EXPECT_NEAR(scaleOf(c.first), c.up + (c.rest - c.up) * pulseEase(0.5f), 0.003f);
  gw.frames(9);
  EXPECT_NEAR(scaleOf(c.first), c.rest, 0.003f) << "down to its rest at 0.6 s";
  gw.frames(15);
  EXPECT_NEAR(scaleOf(c.first), c.rest, 0.003f) << "resting through the last step";
  EXPECT_TRUE(gw.sceneLoads().empty()) << "the pulse shows before the way on";
  gw.frames(6);  // 57 frames: not yet
  EXPECT_TRUE(gw.sceneLoads().empty());
  gw.frames(5);  // a second after the choice
  EXPECT_EQ(loadedNames(), std::vector<std::string>{c.firstScene});
  gw.seconds(3);
  EXPECT_EQ(loadedNames().front(), c.firstScene) << "the second tap asked for nothing";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fixture, PickerPulse, ::testing::ValuesIn(kPickerPulses),
                         [](const auto& info) { return std::string(info.param.scene == scene::CarSelection.index ? "Car" : "Level"); });

TEST_F(Pickers, UntilAChoiceTheLevelPickerShowsTheGroupsOfCarOne) {
  EXPECT_EQ(gm.CarChoosed, 1);
  EXPECT_EQ(gm.LevelChoosed, 3);
  open(scene::LevelSelection.index);
  EXPECT_TRUE(on("Levels1") && on("Buttons1"));
  EXPECT_FALSE(on("Levels0") || on("Buttons0"));
  EXPECT_EQ(gm.LevelChoosed, 3);
}

TEST_F(Pickers, TheCarChosenLeadsThroughTheLoadingSceneToItsLevels) {
  gm.loading = scene::MissionSelection.index;
  open(scene::CarSelection.index);
  EXPECT_EQ(gm.loading, scene::LevelSelection.index) << "set on start";
  test::tapObject(gw.world(), object("Car0"));
  gw.seconds(1 + 1.8 + 0.1);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{scene::Loading.index, scene::LevelSelection.index}));
  EXPECT_TRUE(on("Levels0") && on("Buttons0"));
  EXPECT_FALSE(on("Levels1") || on("Buttons1"));
}

TEST_F(Pickers, WithoutPreviousTheLevelPickerShowsNoGroup) {
  gw->setBuildList(test::buildListWith({{scene::LevelSelection.index, "LevelSelection", [](eng::World& w) {
                                            test::buildLevelPicker(w);
                                            w.findAny("Pickers")->findComponent<LevelSelection>()->previous = false;
                                          }}}));
  open(scene::LevelSelection.index);
  for (const char* g : {"Levels0", "Levels1", "Buttons0", "Buttons1"}) EXPECT_FALSE(on(g)) << g;
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// ---------------------------------------------------------------- the modes

TEST_F(Pickers, AModeClicksWritesItAndACarDrawnAtEachChoiceAndOpensTheAssemblyASecondLater) {
  std::set<int> cars;
  const char* const buttons[] = {"Canvas/DayMode", "Canvas/SunsetHolder/FixtureSunset/Select",
                                 "Canvas/NightHolder/FixtureNight/Select"};
  gw.world().prefs().SetInt("FixtureSunset", 1);
  gw.world().prefs().SetInt("FixtureNight", 1);
  for (int visit = 0; visit < 12; ++visit) {
    open(scene::ModeSelection.index);
    gw.world().prefs().SetInt(keys::SelectedCar, 7);  // not a car: the choice must write one
    const int mode = visit % 3;
    gw.tap(buttons[mode]);
    EXPECT_EQ(gw.sounds(), std::vector<SoundOp>{test::kButtonClick});
    EXPECT_EQ(pref(keys::selectedMode), mode);
    const int car = pref(keys::SelectedCar);
    EXPECT_TRUE(car == 0 || car == 1) << car;
    cars.insert(car);
    gw.seconds(1 - 2 * test::kFrame);
    EXPECT_TRUE(gw.sceneLoads().empty()) << "not before 1 s";
    gw.frames(2);
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"Assembly"});
  }
  EXPECT_EQ(cars, (std::set<int>{0, 1})) << "drawn anew at every mode choice";
}

// A mode tapped twice, or two modes one after the other within the second: the assembly
// opens once, with the mode tapped last, and nothing of the hub runs on into it.
TEST_F(Pickers, AModeTappedTwiceOpensTheAssemblyOnce) {
  gw.world().prefs().SetInt("FixtureNight", 1);
  for (const char* second : {"Canvas/DayMode", "Canvas/NightHolder/FixtureNight/Select"}) {
    SCOPED_TRACE(second);
    open(scene::ModeSelection.index);
    gw.tap("Canvas/DayMode");
    gw.seconds(0.4);
    gw.tap(second);
    gw.seconds(3);
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"Assembly"});
    EXPECT_EQ(pref(keys::selectedMode), std::string(second) == "Canvas/DayMode" ? 0 : 2);
    EXPECT_EQ(gw.events("pref").size(), 4u) << "two taps, two writes each, none after the load";
    EXPECT_EQ(gw->log().errorCount(), 0);
  }
}

TEST_F(Pickers, TheHubsOtherGamesOpenAtOnce) {
  const std::pair<const char*, const char*> games[] = {{"TruckWash", "TruckWash"}, {"ShadowPuzzle", "s"},
                                                       {"Drive", "CarSelection"}};
  for (const auto& [button, target] : games) {
    open(scene::ModeSelection.index);
    gw.tap(std::string("Canvas/") + button);
    EXPECT_EQ(loadedNames(), std::vector<std::string>{target}) << button;
  }
}

// ---------------------------------------------------------------- the slots

TEST_F(Pickers, ASlotLooksLockedOnlyOnItsFirstAppearanceThenOpensWobbling) {
  open(scene::ModeSelection.index);
  for (const char* slot : {"FixtureSunset", "FixtureNight"}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(object(slot).transform.child(0).gameObject().activeSelf()) << "open look hidden";
    EXPECT_TRUE(object(slot).transform.child(1).gameObject().activeSelf()) << "locked look shown";
    EXPECT_EQ(pref(slot), 1);
  }
  EXPECT_FALSE(on("Canvas/SunsetHolder/FixtureSunset/Select")) << "its select button is hidden";
  gw.seconds(0.3);
  EXPECT_EQ(object("Canvas/SunsetHolder").transform.localEulerAngles().z, 0.0f) << "no wobble while locked";

  open(scene::ModeSelection.index);
  EXPECT_TRUE(on("Canvas/SunsetHolder/FixtureSunset/Select"));
  EXPECT_TRUE(object("FixtureSunset").transform.child(0).gameObject().activeSelf());
  EXPECT_FALSE(object("FixtureSunset").transform.child(1).gameObject().activeSelf());
  float low = 1, high = -1;
  for (int i = 0; i < 90; ++i) {  // one and a half seconds: to 0.5 degrees and back, and again
    gw.frames(1);
    const float z = object("Canvas/SunsetHolder").transform.localEulerAngles().z;
    low = std::min(low, z), high = std::max(high, z);
    if (i == 29) EXPECT_NEAR(z, 0.5f, 0.01f) << "at 0.5 degrees after 0.5 s";
  }
  EXPECT_NEAR(high, 0.5f, 0.01f);
  EXPECT_NEAR(low, 0.0f, 0.02f);
}

TEST_F(Pickers, TwoSlotsOfOneNameShareAKeyTheFirstToStartWritesIt) {
  gw->setBuildList(test::buildListWith({{scene::ModeSelection.index, "ModeSelection", [](eng::World& w) {
                                            test::buildModeHub(w);
                                            auto& modes = *w.findAny("Pickers")->findComponent<LevelSelection>();
                                            test::addSlot(w, *w.findAny("Canvas"), "TwinHolder", "FixtureSunset",
                                                          {0, -400}, modes, 1);
                                          }}}));
  open(scene::ModeSelection.index);
  EXPECT_TRUE(on("Canvas/SunsetHolder/FixtureSunset/Wrapped")) << "the first to start looks locked";
  EXPECT_TRUE(on("Canvas/TwinHolder/FixtureSunset/Select")) << "the later one reads the key it wrote";
  EXPECT_FALSE(on("Canvas/TwinHolder/FixtureSunset/Wrapped"));
  int writes = 0;
  for (const auto& e : gw.events("pref")) writes += e.at("key") == "FixtureSunset";
  EXPECT_EQ(writes, 0) << "written before the trace began, once";
  EXPECT_EQ(pref("FixtureSunset"), 1);
}

// ---------------------------------------------------------------- the screen

TEST_F(Pickers, TheHandShowsOnTheFirstVisitOnlyAndTheVoiceOnce) {
  for (int visit = 0; visit < 2; ++visit) {
    open(scene::CarSelection.index);
    EXPECT_EQ(on("Hand"), visit == 0) << "visit " << visit;
    gw.seconds(0.6 - 2 * test::kFrame);
    EXPECT_TRUE(gw.sounds().empty());
    gw.seconds(3);
    EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource2", "PlayEffect2", "yay"}}));
  }
  EXPECT_EQ(pref(test::kPickerHandKey), 1);
}

// The back button before a choice, during the pulse and just before the way on: it leads
// back at once, and nothing the choice started runs on.
TEST_F(Pickers, TheBackButtonAtAnyMomentLeadsBackAndOnlyBack) {
  struct Screen {
    int scene;
    const char* choice;
  };
  const Screen screens[] = {{scene::CarSelection.index, "Canvas/Car1"},
                            {scene::LevelSelection.index, "Canvas/Buttons1/Level5"},
                            {scene::ModeSelection.index, "Canvas/DayMode"}};
  for (const Screen& s : screens) {
    for (const float after : {-1.0f, 0.0f, 0.5f, 0.95f}) {
      SCOPED_TRACE(std::to_string(s.scene) + " back at " + std::to_string(after));
      open(s.scene);
      if (after >= 0) {
        gw.tap(s.choice);
        gw.seconds(after);
      }
      gw.clearTrace();
      gw.tap("Canvas/BackButton");
      gw.seconds(2.5);
      EXPECT_EQ(loadedNames(), std::vector<std::string>{test::kPickerBack});
      EXPECT_EQ(gw.sounds().front(), (SoundOp{"effectSource2", "PlayEffect2", "buttonClicked"}));
      EXPECT_EQ(gw->log().errorCount(), 0);
    }
  }
}
