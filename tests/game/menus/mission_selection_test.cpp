/*
 * Plays the mission selection scene through taps on a scene built in code and checks what the
 * player sees, hears and is led to. A test sets up GameManager flags and saved keys first, then
 * opens the scene, because the scene's start reads them in its first frame. From there the trace
 * records sounds, key writes and scene loads, and most checks compare it with rows of a table.
 * GameManager and the saved keys outlast a scene load, so opening again within one test plays a
 * later visit by the same player.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "engine/platform/prefs.h"
#include "engine/render/render_settings.h"
#include "game/core/GameManager.h"
#include "tests/game/menus/loading_fixture.h"
#include "tests/game/menus/mission_selection_fixture.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;
using rt::test::SoundOp;
using rt::test::kButtonClick;

namespace {

enum class Vehicle { None, Police, Truck, Boat, Heli };

// Writes all four flags, so a vehicle chosen earlier in the same test is dropped; None matches no
// comparison and clears them all.
void choose(Vehicle v) {
  GameManager& gm = GameManager::Instance();
  gm.forPoliceSelect = v == Vehicle::Police;
  gm.forTruckSelect = v == Vehicle::Truck;
  gm.forboatSelect = v == Vehicle::Boat;
  gm.forHeliSelect = v == Vehicle::Heli;
}

// The fixture stores 33 in the script's x, so the expected clip reads "VoiceOvers[33]"; sharing
// the constant keeps the two in step.
const SoundOp kVoiceOver{"effectSource4", "forVoiceOvers", "VoiceOvers[" + std::to_string(test::kMissionSelectionVoiceOver) + "]"};

bool contains(const std::vector<SoundOp>& ops, const SoundOp& op) {
  return std::find(ops.begin(), ops.end(), op) != ops.end();
}

// The game with mission selection and the loading scene as fixtures.
struct MissionSelectionWorld {
  // Members are initialised in declaration order, so the world exists before the reference to
  // GameManager is taken.
  GameWorld gw;
  GameManager& gm = GameManager::Instance();

  MissionSelectionWorld() { gw->setBuildList(test::buildListWith({test::missionSelectionEntry(), test::loadingEntry()})); }

  // A visit: the scene opens and its start runs.
  void open() {
    // A failed ASSERT returns from open() only; the calling test carries on. The trace is cleared
    // after the load and before the first frame, so it holds what start does but not the load of
    // scene 5 itself.
    ASSERT_TRUE(gw->loadSceneNow(5));
    gw.clearTrace();
    gw.frames(1);
  }
  eng::GameObject& object(const std::string& name) { return test::objectNamed(gw.world(), name); }
  // The object's own switch, whatever its parents are. A hand can be on by this measure and still
  // be unseen in a hidden group.
  bool on(const std::string& name) { return object(name).activeSelf(); }
  // True only when the object and all its parents are active, which is what the player would see.
  bool visible(const std::string& name) { return object(name).activeInHierarchy(); }
  int pref(const char* key) { return gw->prefs().GetInt(key); }
};

struct MissionSelection : ::testing::Test, MissionSelectionWorld {};
// Parameterized twin of MissionSelection: one test body per table row, each with its own world.
template <class Case>
struct MissionSelectionCases : ::testing::TestWithParam<Case>, MissionSelectionWorld {};

// Readable case names from a table column.
template <class Case>
auto named(const char* Case::*column) {
  // GoogleTest accepts only letters, digits and underscores in a case name and wants each one
  // unique, so the column must meet that and must not hold a null pointer.
  return [column](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.*column); };
}

// What a vehicle's visit shows. The hand points at button 0, and handKey is the saved key that
// stops it from showing again.
struct VehicleMissions {
  Vehicle vehicle;
  const char* group;
  const char* buttons[2];
  const char* hand;
  const char* handKey;
  bool handOnce;  // the key is written when the hand shows; otherwise by choosing button 0
};
// GoogleTest finds this by argument-dependent lookup and prints the group's name in a failure
// rather than the struct's raw bytes.
void PrintTo(const VehicleMissions& c, std::ostream* os) { *os << c.group; }

const VehicleMissions kVehicles[] = {
    {Vehicle::Police, "police", {"policeButton1", "policeButton2"}, "forPoliceHand", "forPoliceAsst", false},
    {Vehicle::Truck, "fireTruck", {"truckButton1", "truckButton2"}, "forTruckHand", "forTruckAsst", false},
    {Vehicle::Boat, "boat", {"pony", "clean"}, "rescueHand", "rescueHand", true},
    {Vehicle::Heli, "helliMode", {"heliFire", "heliSave"}, "heliFireHand", "HelliCopterFire", true},
};

}  // namespace

using VehicleMissionsCase = MissionSelectionCases<VehicleMissions>;
// Walks one vehicle through up to three visits. For police, the hand shows with forPoliceAsst at
// 0, shows again on the second visit, and is gone once policeButton1 has set the key to 1. For the
// boat, the first visit writes rescueHand itself, so the second already hides it.
TEST_P(VehicleMissionsCase, EachVehicleShowsItsMissionsAndItsHand) {
  const VehicleMissions& v = GetParam();
  choose(v.vehicle);
  open();
  for (const VehicleMissions& other : kVehicles) EXPECT_EQ(visible(other.group), std::string(other.group) == v.group) << other.group;
  EXPECT_TRUE(visible(v.buttons[0]));
  EXPECT_TRUE(visible(v.buttons[1]));
  EXPECT_TRUE(visible(v.hand));
  EXPECT_EQ(pref(v.handKey), v.handOnce ? 1 : 0);
  EXPECT_TRUE(contains(gw.sounds(), kVoiceOver));

  open();  // the next visit
  EXPECT_EQ(visible(v.hand), !v.handOnce) << "second visit";
  if (!v.handOnce) {
    // The tap leaves for the loading scene, so the next open() brings scene 5 back for the third
    // visit.
    gw.tap(v.buttons[0]);
    EXPECT_EQ(pref(v.handKey), 1);
    open();
    EXPECT_FALSE(visible(v.hand)) << "after its first mission was chosen";
  }
}
INSTANTIATE_TEST_SUITE_P(Table, VehicleMissionsCase, ::testing::ValuesIn(kVehicles), named(&VehicleMissions::group));

// Sets the flags directly, as choose() never leaves more than one of them set.
TEST_F(MissionSelection, TheFirstChosenVehicleInOrderWins) {
  gm.forTruckSelect = gm.forboatSelect = gm.forHeliSelect = true;
  open();
  EXPECT_TRUE(visible("fireTruck"));
  EXPECT_FALSE(visible("boat"));
  EXPECT_FALSE(visible("helliMode"));
}

TEST_F(MissionSelection, WithNoVehicleChosenOnlyTheBackButtonLeadsOn) {
  choose(Vehicle::None);
  open();
  for (const VehicleMissions& v : kVehicles) EXPECT_FALSE(visible(v.group)) << v.group;
  // Drops the voice-over played at start, so that the click is the only sound left to compare.
  gw.clearTrace();
  gw.tap("BackButton");
  EXPECT_EQ(gw.sounds(), (std::vector<SoundOp>{{"effectSource2", "PlayEffect2", "buttonClicked"}}));
  EXPECT_EQ(gm.loading, 1);
  gw.seconds(2);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{7, 1}));
}

// The flags are set before open() because the clearing happens in start.
TEST_F(MissionSelection, StartClearsTheMissionFlagsAndTheCutScene) {
  gm.forBank = gm.forJew = gm.home = gm.office = gm.CutScene = true;
  gm.Firetruck = 1;
  open();
  EXPECT_FALSE(gm.forBank);
  EXPECT_FALSE(gm.forJew);
  EXPECT_FALSE(gm.home);
  EXPECT_FALSE(gm.office);
  EXPECT_FALSE(gm.CutScene);
  EXPECT_EQ(gm.Firetruck, 1) << "written by the fire-truck buttons only";
}

// A plain TEST, since each seed needs a world of its own. With an even draw among three skies, 24
// seeds would miss one with a chance of about 3 × (2/3)^24, or 0.02%.
TEST(MissionSelectionSky, IsOneOfTheScenesSkiesAtRandom) {
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    GameWorld gw(seed);
    gw->setBuildList(test::buildListWith({test::missionSelectionEntry()}));
    ASSERT_TRUE(gw->loadSceneNow(5));
    gw.frames(1);
    // The skybox is dereferenced next, so an unset one has to end the test here.
    ASSERT_TRUE(gw->renderSettings().skybox);
    seen.insert(gw->renderSettings().skybox->name);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"sky_morning", "sky_noon", "sky_evening"}));
}

namespace {

// A mission's button and the game state its tap must leave behind. The scene is the value of
// gm.loading, which the loading scene opens after itself.
struct MissionStart {
  Vehicle vehicle;
  const char* unlockKey;  // nullptr: never locked
  const char* button;
  int scene;
  bool forBank, forJew, home, office;
  int firetruck;  // -1: left as it was
  bool click;
};
void PrintTo(const MissionStart& c, std::ostream* os) { *os << c.button; }

// Missions that share a scene are told apart by their flags: both police buttons lead to 4, one
// with forBank and the other with forJew. Both truck buttons lead to 6, with home and Firetruck 0
// or office and Firetruck 1.
const MissionStart kStarts[] = {
    {Vehicle::Police, nullptr, "policeButton1", 4, true, false, false, false, -1, true},
    {Vehicle::Police, "BankComplete", "policeButton2", 4, false, true, false, false, -1, true},
    {Vehicle::Truck, nullptr, "truckButton1", 6, false, false, true, false, 0, true},
    {Vehicle::Truck, "HouseComplete", "truckButton2", 6, false, false, false, true, 1, true},
    {Vehicle::Boat, nullptr, "pony", 9, false, false, false, false, -1, true},
    {Vehicle::Boat, "CleanOpen", "clean", 11, false, false, false, false, -1, true},
    {Vehicle::Heli, nullptr, "heliFire", 14, false, false, true, false, -1, true},
    {Vehicle::Heli, "heliSaveBoy", "heliSave", 14, false, false, false, false, -1, false},
};

}  // namespace

using MissionStartCase = MissionSelectionCases<MissionStart>;
TEST_P(MissionStartCase, EveryMissionStartsThroughTheLoadingScene) {
  const MissionStart& m = GetParam();
  if (m.unlockKey) gw->prefs().SetInt(m.unlockKey, 1);
  // No mission writes 7, so a 7 after the tap means the button left the field alone, while the
  // truck's 0 and 1 stand out.
  gm.Firetruck = 7;
  choose(m.vehicle);
  open();
  eng::Tween pulse = test::persistentTween(gw.world());
  // What a mission played before may have left set.
  gm.CutSceneStart = gm.CutScene = gm.forGasUp = gm.forBrakeDown = gm.controlhandle = true;
  // This and the flags above are set after open(), since start clears CutScene too and would hide
  // whether the tap did.
  gm.levelControl = 1;
  gw.clearTrace();
  gw.tap(m.button);
  EXPECT_FALSE(pulse.IsActive()) << "all tweens are killed";
  EXPECT_FALSE(gm.CutSceneStart || gm.CutScene || gm.forGasUp || gm.forBrakeDown || gm.controlhandle)
      << "the mission starts from clean game state";
  EXPECT_EQ(gm.levelControl, 1) << "and keeps the counts";
  EXPECT_EQ(gm.loading, m.scene);
  EXPECT_EQ(gm.forBank, m.forBank);
  EXPECT_EQ(gm.forJew, m.forJew);
  EXPECT_EQ(gm.home, m.home);
  EXPECT_EQ(gm.office, m.office);
  EXPECT_EQ(gm.Firetruck, m.firetruck < 0 ? 7 : m.firetruck);
  EXPECT_EQ(gw.sounds(), m.click ? std::vector<SoundOp>{kButtonClick} : std::vector<SoundOp>{});
  // Checked before any more time passes; the mission's own scene follows within the two seconds
  // below.
  EXPECT_EQ(gw->activeScene().index, 7) << "the load is immediate";
  gw.seconds(2);
  EXPECT_EQ(gw.sceneLoads(), (std::vector<int>{7, m.scene}));
}
INSTANTIATE_TEST_SUITE_P(Table, MissionStartCase, ::testing::ValuesIn(kStarts), named(&MissionStart::button));

namespace {

// A second mission tapped without its unlock key, with the panel and lock that must appear.
struct LockedMission {
  Vehicle vehicle;
  const char* button;
  const char* panel;
  const char* lock;
  const char* look;  // hidden by the tap, or nullptr
  bool click;
};
void PrintTo(const LockedMission& c, std::ostream* os) { *os << c.button; }

// Only the truck uses lockPanel; the others share lockPanelJew. The boat's clean is silent here
// but clicks once unlocked, while heliSave is silent either way.
const LockedMission kLockedMissions[] = {
    {Vehicle::Police, "policeButton2", "lockPanelJew", "LockedJew", nullptr, true},
    {Vehicle::Truck, "truckButton2", "lockPanel", "LockedSchool", nullptr, true},
    {Vehicle::Boat, "clean", "lockPanelJew", "cleanLock", "cleanSelect", false},
    {Vehicle::Heli, "heliSave", "lockPanelJew", "heliLock", "helimanSelect", false},
};

}  // namespace

using LockedMissionCase = MissionSelectionCases<LockedMission>;
TEST_P(LockedMissionCase, ALockedMissionShowsItsPanelAndStays) {
  const LockedMission& m = GetParam();
  choose(m.vehicle);
  // A known value, so that the check at the end shows the tap asked for no scene.
  gm.loading = 5;
  open();
  // Puts the lock and look in the opposite state by hand. The fixture already shows the lock and
  // hides the look, so without this the checks would pass even if the tap did nothing.
  object(m.lock).SetActive(false);
  if (m.look) object(m.look).SetActive(true);
  gw.clearTrace();
  gw.tap(m.button);
  EXPECT_TRUE(visible(m.panel));
  EXPECT_TRUE(visible(m.lock));
  if (m.look) {
    EXPECT_FALSE(on(m.look));
  }
  EXPECT_EQ(gw.sounds(), m.click ? std::vector<SoundOp>{kButtonClick} : std::vector<SoundOp>{});
  // Longer than the two seconds in which the other tests see a mission's scene load, so a late
  // load would be caught.
  gw.seconds(3);
  EXPECT_TRUE(gw.sceneLoads().empty());
  EXPECT_EQ(gm.loading, 5);
  EXPECT_FALSE(gm.forJew || gm.office);
}
INSTANTIATE_TEST_SUITE_P(Table, LockedMissionCase, ::testing::ValuesIn(kLockedMissions), named(&LockedMission::button));

namespace {

struct OpenedMission {
  const char* unlockKey;
  Vehicle vehicle;
  const char* lock;
  const char* look;
  const char* hand;
  const char* handKey;
};
void PrintTo(const OpenedMission& c, std::ostream* os) { *os << c.unlockKey; }

// Keys and hands are named separately: the key houseHand belongs to the object handForHouse, and
// the key JewHand differs from the object jewHand only in its capital.
const OpenedMission kOpened[] = {
    {"HouseComplete", Vehicle::Truck, "LockedSchool", "schoolSelect", "handForHouse", "houseHand"},
    {"BankComplete", Vehicle::Police, "LockedJew", "JewSelect", "jewHand", "JewHand"},
    {"CleanOpen", Vehicle::Boat, "cleanLock", "cleanSelect", "cleanHand", "cleaningHand"},
    {"heliSaveBoy", Vehicle::Heli, "heliLock", "helimanSelect", "heliManHand", "fireHelliHand"},
};

}  // namespace

using OpenedMissionCase = MissionSelectionCases<OpenedMission>;
// The unlock key is saved before the scene opens, as if earned earlier. The lock and look must
// come out the same on both visits, while the hand's key, written on the first, keeps the hand
// hidden on the second.
TEST_P(OpenedMissionCase, AnOpenedMissionShowsUnlockedWithItsHandOnce) {
  const OpenedMission& m = GetParam();
  gw->prefs().SetInt(m.unlockKey, 1);
  choose(m.vehicle);
  open();
  EXPECT_FALSE(on(m.lock));
  EXPECT_TRUE(visible(m.look));
  EXPECT_TRUE(visible(m.hand));
  EXPECT_EQ(pref(m.handKey), 1);
  open();
  EXPECT_FALSE(on(m.lock));
  EXPECT_TRUE(visible(m.look));
  EXPECT_FALSE(on(m.hand)) << "second visit";
}
INSTANTIATE_TEST_SUITE_P(Table, OpenedMissionCase, ::testing::ValuesIn(kOpened), named(&OpenedMission::unlockKey));

TEST_F(MissionSelection, OpenedMissionsHideTheLockPanelsAnotherVehicleLeftUp) {
  gw->prefs().SetInt("BankComplete", 1);
  gw->prefs().SetInt("HouseComplete", 1);
  choose(Vehicle::Police);
  // Loads without open(), because the panels must be raised after the scene is built and before
  // the first frame runs its start.
  ASSERT_TRUE(gw->loadSceneNow(5));
  object("lockPanel").SetActive(true);
  object("lockPanelJew").SetActive(true);
  gw.frames(1);
  EXPECT_FALSE(on("lockPanel"));
  EXPECT_FALSE(on("lockPanelJew"));
  EXPECT_FALSE(on("handForHouse")) << "its group is hidden in this visit";
  // Nothing was shown, so the key stays unwritten and the hand is still due on the first
  // fire-truck visit.
  EXPECT_EQ(pref("houseHand"), 0);
}

namespace {

struct HintVisit {
  Vehicle vehicle;
  std::vector<std::string> written;  // the one-time keys this visit writes, in order
};

// Each one-time key and the hand that shows it.
const std::map<std::string, std::string> kHandOfKey = {
    {"JewHand", "jewHand"},           {"houseHand", "handForHouse"},     {"cleaningHand", "cleanHand"},
    {"fireHelliHand", "heliManHand"}, {"rescueHand", "rescueHand"},      {"HelliCopterFire", "heliFireHand"}};

}  // namespace

// With all four second missions unlocked, six visits run on the same saved keys, so each one
// depends on those before it. The first truck visit writes houseHand; the last finds it set and
// writes nothing.
TEST_F(MissionSelection, AOneTimeKeyIsWrittenOnlyInAVisitThatShowsItsHand) {
  for (const char* unlock : {"HouseComplete", "BankComplete", "CleanOpen", "heliSaveBoy"}) gw->prefs().SetInt(unlock, 1);
  const HintVisit visits[] = {
      {Vehicle::None, {}},
      {Vehicle::Boat, {"cleaningHand", "rescueHand"}},
      {Vehicle::Truck, {"houseHand"}},  // the boat's visit left the fire truck's hand for now
      {Vehicle::Police, {"JewHand"}},
      {Vehicle::Heli, {"fireHelliHand", "HelliCopterFire"}},
      {Vehicle::Truck, {}},
  };
  int n = 0;
  for (const HintVisit& v : visits) {
    SCOPED_TRACE("visit " + std::to_string(++n));
    choose(v.vehicle);
    open();
    std::vector<std::string> written;
    // open() cleared the trace, so the unlock keys set above and the writes of earlier visits are
    // not in this list.
    for (const auto& j : gw.events("pref")) written.push_back(j.at("key"));
    EXPECT_EQ(written, v.written);
    for (const std::string& key : written) EXPECT_TRUE(visible(kHandOfKey.at(key))) << key;
    // A hand whose key was not written in this visit must be hidden, either because its group is
    // not shown or because it had its turn before.
    for (const auto& [key, hand] : kHandOfKey)
      if (std::find(written.begin(), written.end(), key) == written.end()) EXPECT_FALSE(visible(hand)) << hand;
  }
}

// Compares whole lists, so a field that is added, dropped, renamed or moved fails the test.
TEST(MissionSelectionScript, RegistersItsFieldsInOrderAndItsButtons) {
  const eng::ScriptType& t = modeSelectio::StaticType();
  EXPECT_EQ(test::fieldNames(t),
            (std::vector<std::string>{"police", "fireTruck", "policeButton1", "policeButton2", "truckButton1",
                                      "truckButton2", "forPoliceHand", "forTruckHand", "x", "skybox", "LockedSchool",
                                      "lockPanel", "schoolSelect", "LockedJew", "lockPanelJew", "JewSelect",
                                      "handForHouse", "jewHand", "boat", "pony", "clean", "rescueHand", "cleanHand",
                                      "cleanSelect", "cleanLock", "heliFireHand", "heliManHand", "helimanSelect",
                                      "helliMode", "heliFire", "heliSave", "heliLock"}));
  // The fixture binds its buttons to these nine methods by name, so a renamed method has to change
  // there as well.
  EXPECT_EQ(test::methodNames(t),
            (std::vector<std::string>{"forbankScene", "forJewScene", "forhouse", "forOffice", "forPony", "forClean",
                                      "forHeliFire", "forHeliSaveMan", "forBack"}));
}
