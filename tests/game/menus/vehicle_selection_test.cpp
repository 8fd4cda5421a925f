/*
 * Plays vehicle selection from its opening to the scenes it leads to, using scenes built in code.
 * Each test sets preferences or GameManager flags, calls open() to load scene 1 and run its start,
 * then taps, advances time and checks. Preferences outlive a visit, so a second open() in the same
 * test shows what happens only once. A chosen vehicle leads after two seconds to scene 7 and from
 * there to scene 5, and the trace records that path along with sounds and preference writes. Waits
 * are split around each due time to prove that an effect comes neither early nor late.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

#include "engine/platform/prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "tests/game/menus/loading_fixture.h"
#include "tests/game/menus/mission_selection_fixture.h"
#include "tests/game/menus/vehicle_selection_fixture.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;
using rt::test::kButtonClick;

namespace {


// The game with vehicle selection, the loading scene and mission selection as fixtures.
struct VehicleSelectionWorld {
  // Declared before gm because members are initialised in order: the world is up by the time
  // Instance() is called.
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  VehicleSelectionWorld() {
    gw->setBuildList(test::buildListWith(
        {test::vehicleSelectionEntry(), test::loadingEntry(), test::missionSelectionEntry()}));
  }
  // A visit: the scene opens and its start runs.
  void open() {
    // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
    ASSERT_TRUE(gw->loadSceneNow(1));
    // Cleared after the load but before the first frame, so the sounds and preference writes made
    // by start stay in the trace for the test to read.
    gw.clearTrace();
    gw.frames(1);
  }
  eng::GameObject& object(const std::string& name) { return test::objectNamed(gw.world(), name); }
  bool on(const std::string& name) { return object(name).activeSelf(); }
  int pref(const char* key) { return gw->prefs().GetInt(key); }
  bool anySelected() const { return gm.forPoliceSelect || gm.forTruckSelect || gm.forboatSelect || gm.forHeliSelect; }
  // Lists the keys in the order they were written since the last clearTrace, with a key written
  // twice appearing twice.
  std::vector<std::string> prefWrites() {
    std::vector<std::string> keys;
    for (const auto& e : gw.events("pref")) keys.push_back(e.at("key"));
    return keys;
  }
};

// The world is a base of its own, so plain and parameterised tests share the same helpers, and a
// fresh one is made for every test.
struct VehicleSelection : ::testing::Test, VehicleSelectionWorld {};
template <class Case>
struct VehicleSelectionCases : ::testing::TestWithParam<Case>, VehicleSelectionWorld {};

}  // namespace

TEST_F(VehicleSelection, FreshInstallShowsTheThreeLocksAndTheGeneralHandOnce) {
  // Everything start must reset is set to the opposite first; otherwise the false checks below
  // would pass on flags that were never touched.
  gm.forPoliceSelect = gm.forTruckSelect = gm.forboatSelect = gm.forHeliSelect = gm.CutScene = true;
  gm.loading = 3;
  open();
  EXPECT_TRUE(on("lockCar"));
  EXPECT_TRUE(on("boatLock"));
  EXPECT_TRUE(on("heliLock"));
  EXPECT_TRUE(on("handAsst"));
  EXPECT_EQ(pref("handAsst"), 1);
  for (const char* hand : {"policeHandAss", "boathandAss", "helihandAss"}) EXPECT_FALSE(on(hand)) << hand;
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource4", "forVoiceOvers",
                                                "VoiceOvers[" + std::to_string(test::kVehicleSelectionVoiceOver) + "]"}}));
  EXPECT_EQ(gm.loading, 5);
  EXPECT_FALSE(anySelected());
  EXPECT_FALSE(gm.CutScene);

  // Same world, so the handAsst preference stored by the first visit is still 1 and keeps the hand
  // hidden.
  open();
  EXPECT_FALSE(on("handAsst")) << "second visit";
  EXPECT_TRUE(on("lockCar"));
}

namespace {

// One row per vehicle that can be locked. The button name also becomes the test's name suffix, so
// it may hold only letters, digits and underscores.
struct LockedVehicle {
  const char* button;
  const char* panel;
  const char* lock;
};
// GoogleTest finds this by argument type, so it stays in the struct's namespace; without it a
// failing row is printed as raw bytes.
void PrintTo(const LockedVehicle& c, std::ostream* os) { *os << c.button; }

const LockedVehicle kLockedVehicles[] = {
    {"PoliceCar", "UnlockPanel", "lockCar"},
    {"Boat", "boatPanel", "boatLock"},
    {"Helicopter", "heliPanel", "heliLock"},
};

}  // namespace

using LockedVehicleCase = VehicleSelectionCases<LockedVehicle>;
TEST_P(LockedVehicleCase, TappingALockedVehicleShowsItsPanelAndNeverLeaves) {
  const LockedVehicle& v = GetParam();
  open();
  // Start has already shown the lock. Hiding it here means the later check can pass only if the
  // tap shows it again.
  object(v.lock).SetActive(false);
  gw.clearTrace();
  gw.tap(v.button);
  EXPECT_EQ(gw.sounds(), std::vector<SoundOp>{kButtonClick});
  EXPECT_TRUE(on(v.panel));
  EXPECT_TRUE(on(v.lock));
  for (const LockedVehicle& other : kLockedVehicles) {
    // One side is made a std::string so that the text is compared, not the addresses.
    if (std::string(other.panel) != v.panel) {
      EXPECT_FALSE(on(other.panel)) << other.panel;
    }
  }
  // Twice the two seconds after which an unlocked vehicle leaves, so a load scheduled by mistake
  // would show up.
  gw.seconds(4);
  EXPECT_TRUE(gw.sceneLoads().empty());
  EXPECT_FALSE(anySelected());
}
INSTANTIATE_TEST_SUITE_P(Table, LockedVehicleCase, ::testing::ValuesIn(kLockedVehicles),
                         [](const auto& i) { return std::string(i.param.button); });

namespace {

// Ties a vehicle's preference keys to its objects. Key and object names can differ in case alone,
// such as PoliceHandAss and policeHandAss, so neither can be derived from the other.
struct UnlockedVehicle {
  const char* unlockKey;
  const char* button;
  const char* lock;
  const char* hand;
  const char* handKey;
  // A pointer to a GameManager member, read as gm.*v.selected, lets one test body check a
  // different flag per row.
  bool GameManager::*selected;
  SoundOp sound;
  bool tapHidesHand;
};
void PrintTo(const UnlockedVehicle& c, std::ostream* os) { *os << c.button; }

const UnlockedVehicle kUnlocked[] = {
    {"PoliceCarUnlock", "PoliceCar", "lockCar", "policeHandAss", "PoliceHandAss", &GameManager::forPoliceSelect,
     {"effectSource", "PlayEffect", "policeCarSelect"}, true},
    {"lockOpen", "Boat", "boatLock", "boathandAss", "boatHandAss", &GameManager::forboatSelect, kButtonClick, true},
    // The helicopter's tap leaves its hand up: the scene leaves 2 s later anyway.
    {"HeliUnlock", "Helicopter", "heliLock", "helihandAss", "HeliHandAss", &GameManager::forHeliSelect, kButtonClick,
     false},
};

}  // namespace

using UnlockedVehicleCase = VehicleSelectionCases<UnlockedVehicle>;
TEST_P(UnlockedVehicleCase, AnUnlockedVehicleShowsItsHandOnceAndLeadsToItsMissions) {
  const UnlockedVehicle& v = GetParam();
  // Set before open(), because start decides from it whether to show the lock or the hand.
  gw->prefs().SetInt(v.unlockKey, 1);
  open();
  EXPECT_FALSE(on(v.lock));
  EXPECT_TRUE(on(v.hand));
  EXPECT_EQ(pref(v.handKey), 1);
  for (const UnlockedVehicle& other : kUnlocked)
    if (std::string(other.button) != v.button) {
      EXPECT_TRUE(on(other.lock)) << other.lock;
      EXPECT_FALSE(on(other.hand)) << other.hand;
    }

  gw.clearTrace();
  gw.tap(v.button);
  EXPECT_EQ(gw.sounds(), std::vector<SoundOp>{v.sound});
  EXPECT_TRUE(gm.*v.selected);
  EXPECT_FALSE(on(v.lock));
  EXPECT_EQ(on(v.hand), !v.tapHidesHand);
  // Counted from the tap, scene 1 is still active at 1.9 s and scene 7 is active at 2.1 s. Two
  // more seconds are enough for scene 5 to follow.
  gw.seconds(1.9);
  EXPECT_EQ(gw->activeScene().index, 1);
  gw.seconds(0.2);
  EXPECT_EQ(gw->activeScene().index, 7);
  gw.seconds(2);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{7, 5}));

  open();
  EXPECT_FALSE(on(v.hand)) << "second visit";
  EXPECT_FALSE(on(v.lock));
}
INSTANTIATE_TEST_SUITE_P(Table, UnlockedVehicleCase, ::testing::ValuesIn(kUnlocked),
                         [](const auto& i) { return std::string(i.param.button); });

TEST_F(VehicleSelection, AOneTimeKeyIsWrittenOnlyInAVisitThatShowsItsHand) {
  // Maps each stored key to the object it stands for, so that the keys a visit writes also tell
  // which hands must be visible.
  const std::map<std::string, std::string> handOfKey = {{"handAsst", "handAsst"},
                                                        {"PoliceHandAss", "policeHandAss"},
                                                        {"HeliHandAss", "helihandAss"},
                                                        {"boatHandAss", "boathandAss"}};
  // {unlock keys set before the visit, the keys the visit writes, in order}
  const std::pair<std::vector<const char*>, std::vector<std::string>> visits[] = {
      {{}, {"handAsst"}},
      {{"PoliceCarUnlock"}, {"PoliceHandAss"}},
      {{"HeliUnlock", "lockOpen"}, {"HeliHandAss", "boatHandAss"}},
      {{}, {}},
  };
  // Visits share one world, so unlocks and written keys pile up. The second visit shows only the
  // police hand, as handAsst was stored by the first; the fourth still has all three vehicles
  // unlocked but writes nothing, every hand having had its turn.
  int n = 0;
  for (const auto& [unlocks, expected] : visits) {
    SCOPED_TRACE("visit " + std::to_string(++n));
    // These writes come before open() clears the trace, so prefWrites() reports only what the
    // visit itself stores.
    for (const char* key : unlocks) gw->prefs().SetInt(key, 1);
    open();
    EXPECT_EQ(prefWrites(), expected);
    for (const auto& [key, hand] : handOfKey) {
      const bool written = std::find(expected.begin(), expected.end(), key) != expected.end();
      EXPECT_EQ(object(hand).activeInHierarchy(), written) << hand;
    }
  }
}

TEST_F(VehicleSelection, ThePoliceCarCountsAsUsingTheGeneralHand) {
  gw->prefs().SetInt("PoliceCarUnlock", 1);
  open();
  // Drops whatever start wrote, so a handAsst entry found below must come from the tap.
  gw.clearTrace();
  gw.tap("PoliceCar");
  const std::vector<std::string> writes = prefWrites();
  EXPECT_NE(std::find(writes.begin(), writes.end(), "handAsst"), writes.end());
}

TEST_F(VehicleSelection, TheFireTruckIsAlwaysAvailableAndTouchesNoHand) {
  open();
  gw.clearTrace();
  gw.tap("FireTruck");
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource", "PlayEffect", "fireTruckSelect"}}));
  EXPECT_TRUE(gm.forTruckSelect);
  EXPECT_TRUE(on("handAsst"));
  EXPECT_TRUE(prefWrites().empty());
  gw.seconds(4);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{7, 5}));
  // The lower-case fireTruck belongs to scene 5; the button tapped above is FireTruck.
  EXPECT_TRUE(object("fireTruck").activeInHierarchy());
}

TEST_F(VehicleSelection, TheUnlockKeyIsReadWhenTheButtonIsPressed) {
  open();
  // Written after start has already shown the lock, so only a fresh read at the tap can let the
  // boat through.
  gw->prefs().SetInt("lockOpen", 1);
  gw.tap("Boat");
  EXPECT_TRUE(gm.forboatSelect);
  EXPECT_FALSE(on("boatLock"));
  EXPECT_FALSE(on("boatPanel"));
  gw.seconds(4);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{7, 5}));
}

TEST_F(VehicleSelection, FireTruckThenBoatWithinTwoSecondsLeadsToTheFireTruckMissions) {
  gw->prefs().SetInt("lockOpen", 1);
  open();
  gw.tap("FireTruck");
  // The truck's load is due 2 s after its tap and the boat's 2.5 s after that same moment. The
  // scene is gone at 2 s, so the later load never runs, while both selection flags stay set and
  // the fire truck wins.
  gw.seconds(0.5);
  gw.tap("Boat");
  EXPECT_TRUE(gm.forTruckSelect && gm.forboatSelect);
  gw.seconds(6);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{7, 5})) << "the second load dies with the scene";
  EXPECT_EQ(gw->activeScene().index, 5);
  EXPECT_TRUE(object("fireTruck").activeInHierarchy());
  EXPECT_FALSE(object("boat").activeInHierarchy());
}

// The rise lasts from 1 s to 1.7 s and lifts each stand by 0.4, from y = -1.5 to -1.1.
TEST_F(VehicleSelection, TheStandsRiseWithAnInBounceAfterOneSecond) {
  open();  // start ran on this frame
  gw.seconds(0.95);
  for (int i = 0; i < 4; ++i) {
    const eng::vec3 p = object("stand" + std::to_string(i)).transform.position();
    EXPECT_FLOAT_EQ(p.y, test::kStandY) << "not before 1 s";
  }
  // Now 1.35 s, half of the 0.7 s rise. An in-bounce has covered about 0.23 of the way, or 0.094,
  // which is below the 0.12 limit; a linear rise would be at 0.2 and fail.
  gw.seconds(0.4);  // about halfway: an in-bounce has risen less than a quarter of the way
  const float half = object("stand0").transform.position().y - test::kStandY;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 0.4f * 0.3f);
  gw.seconds(0.5);
  for (int i = 0; i < 4; ++i) {
    const eng::vec3 p = object("stand" + std::to_string(i)).transform.position();
    EXPECT_FLOAT_EQ(p.x, test::kStandX[i]);
    EXPECT_NEAR(p.y, test::kStandY + 0.4f, 1e-5f);
    // The stands start at z = 0.25, so reaching 0 shows that the tween sets z as well as y.
    EXPECT_FLOAT_EQ(p.z, 0.0f);
  }
}

TEST_F(VehicleSelection, TheLightsComeOnAfterOneAndAHalfSecondsWhateverTheStandsDo) {
  open();
  gw.seconds(1.2);
  // With the tweens dead at 1.2 s, lights that are off at 1.45 s and on at 1.55 s can only come
  // from a separate timer.
  eng::KillAll(gw.world());  // the stands stop in mid-rise; their completions never run
  gw.seconds(0.25);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(on("stand" + std::to_string(i) + "/light")) << "not before 1.5 s";
  gw.seconds(0.1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(on("stand" + std::to_string(i) + "/light"));
  object("VehicleScripts").GetComponent<vehicleSelection>()->callMethod("forlightOn");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(on("stand" + std::to_string(i) + "/light")) << "again: no change";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

TEST_F(VehicleSelection, EachRisenStandSwitchesTheLightsOnAgainLater) {
  open();
  gw.seconds(2.0);  // risen at 1.7 s; its light call is due at 3.2 s
  // The first switch-on came at 1.5 s. Putting the lights out by hand makes the second one
  // visible: still off at 3.1 s, on at 3.3 s.
  for (int i = 0; i < 4; ++i) object("stand" + std::to_string(i) + "/light").SetActive(false);
  gw.seconds(1.1);
  EXPECT_FALSE(on("stand0/light"));
  gw.seconds(0.2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(on("stand" + std::to_string(i) + "/light"));
}

TEST_F(VehicleSelection, BackGoesStraightToTheTitleAndKillsTheTweens) {
  open();
  eng::Tween pulse = test::persistentTween(gw.world());
  gw.frames(2);
  ASSERT_TRUE(pulse.IsActive());
  gw.clearTrace();
  gw.tap("BackButton");
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource2", "PlayEffect2", "buttonClick"}}));
  // No frames are run after the tap, so the load has to happen within the tap itself.
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{0}));
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(VehicleSelection, LeavingForMissionSelectionKillsTheTweens) {
  open();
  eng::Tween pulse = test::persistentTween(gw.world());
  gw.tap("FireTruck");
  gw.seconds(1.9);
  // Still alive at 1.9 s, so the kill comes with leaving the scene and not with the tap.
  ASSERT_TRUE(pulse.IsActive());
  gw.seconds(0.2);
  EXPECT_EQ(gw->activeScene().index, 7);
  EXPECT_FALSE(pulse.IsActive());
}

TEST(VehicleSelectionScript, RegistersItsFieldsInOrderAndItsCallableMethods) {
  // Names are compared as exact, ordered lists. Buttons and callMethod reach the methods by these
  // strings, odd spellings included, so a rename in the script has to be made here and in every
  // binding too.
  const eng::ScriptType& t = vehicleSelection::StaticType();
  EXPECT_EQ(test::fieldNames(t),
            (std::vector<std::string>{"vehicleStands", "handAsst", "UnlockPanel", "lockCar", "boatPanel", "boatLock",
                                      "heliPanel", "heliLock", "x", "skybox", "boathandAss", "policeHandAss",
                                      "helihandAss"}));
  EXPECT_EQ(test::methodNames(t),
            (std::vector<std::string>{"forCarPolice", "forFireTruck", "forBoat", "forHeli", "forBack",
                                      "forSlectionVehicles", "forlightOn", "forSceneLoad"}));
}
