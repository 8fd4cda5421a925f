/*
 * Covers game state that must outlive a scene: GameManager's fields at launch, across a scene load
 * and after ForNewMission, and the objects holding DontDestroy and BgSoundController. Preference
 * keys are checked too, for their value on an empty store and for how the distance record keys are
 * built. A test that needs a world makes a GameWorld before touching any singleton, because
 * constructing one puts GameManager back to its launch values. The singletons are then read
 * through Instance(), so no test depends on what an earlier one left behind.
 */
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "game/core/BgSoundController.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

TEST(GameManager, StartsWithTheDefaultsOfAFreshLaunch) {
  GameWorld gw;
  GameManager& g = GameManager::Instance();
  EXPECT_EQ(&g, &GameManager::Instance()) << "one instance for the whole run";
  // The fields that do not start at false or 0.
  EXPECT_EQ(g.CarChoosed, 1);
  EXPECT_EQ(g.LevelChoosed, 3);
  EXPECT_TRUE(g.forBank);
  EXPECT_FLOAT_EQ(g.direction, 1.0f);
  // Values are copied into the array here, before the test changes anything, so a later write to g
  // cannot affect the loop.
  const bool flags[] = {g.ForUI, g.ForPause, g.ForEscape, g.Tutorial, g.Started, g.Working, g.carDrive,
                        g.ForTutorial, g.isClicked, g.forBrakeDown, g.forGasUp, g.CutScene, g.CutSceneStart,
                        g.forPolice, g.forJew, g.forFire, g.office, g.home, g.forPoliceSelect, g.forTruckSelect,
                        g.forboatSelect, g.forHeliSelect, g.racePress, g.indiControl, g.stopCar, g.controlhandle,
                        g.manageHouse};
  for (bool f : flags) EXPECT_FALSE(f);
  const int counters[] = {g.loadScene, g.loading, g.ads, g.Firetruck, g.BG, g.ForRain, g.Count, g.levelControl,
                          g.boatlevel, g.eco, g.forBoat, g.forHelli, g.forLoadHeli, g.manageAds};
  for (int c : counters) EXPECT_EQ(c, 0);

  // Both values differ from their defaults of 1 and 0, so the last two checks fail if making a
  // second world leaves the instance untouched. The first world is still alive at that point.
  g.CarChoosed = 0;
  g.levelControl = 2;
  GameWorld fresh;  // a new launch starts from the defaults again
  EXPECT_EQ(GameManager::Instance().CarChoosed, 1);
  EXPECT_EQ(GameManager::Instance().levelControl, 0);
}

TEST(GameManager, LivesAcrossSceneLoads) {
  GameWorld gw;
  gw->loadSceneNow(0);
  GameManager::Instance().Count = 4;
  // Count is set once scene 0 is in, so the 4 has to come through this load. The check on the
  // active index shows that the load took place; without it the count check could pass for
  // nothing.
  gw->loadScene(5);
  gw.frames(1);
  EXPECT_EQ(gw->activeScene().index, 5);
  EXPECT_EQ(GameManager::Instance().Count, 4);
}

namespace {
// One row per flag. The member pointer lets a single loop flip and check them all, and `kept` says
// whether the flipped value must survive ForNewMission.
struct MissionFlag {
  const char* name;
  bool GameManager::*field;
  bool kept;
};
struct MissionCount {
  const char* name;
  int GameManager::*field;
};
}  // namespace

// A new mission: what carries a choice, a destination or a count from scene to scene stays;
// what a mission sets for itself goes back to its default.
TEST(GameManager, ANewMissionKeepsTheChoicesAndCountsAndClearsWhatAMissionSet) {
  GameWorld gw;
  const MissionFlag flags[] = {
      {"ForUI", &GameManager::ForUI, true},
      {"ForPause", &GameManager::ForPause, true},
      {"ForEscape", &GameManager::ForEscape, true},
      {"forBank", &GameManager::forBank, true},
      {"forJew", &GameManager::forJew, true},
      {"office", &GameManager::office, true},
      {"home", &GameManager::home, true},
      {"forPoliceSelect", &GameManager::forPoliceSelect, true},
      {"forTruckSelect", &GameManager::forTruckSelect, true},
      {"forboatSelect", &GameManager::forboatSelect, true},
      {"forHeliSelect", &GameManager::forHeliSelect, true},
      {"CutScene", &GameManager::CutScene, false},
      {"CutSceneStart", &GameManager::CutSceneStart, false},
      {"forGasUp", &GameManager::forGasUp, false},
      {"forBrakeDown", &GameManager::forBrakeDown, false},
      {"carDrive", &GameManager::carDrive, false},
      {"racePress", &GameManager::racePress, false},
      {"indiControl", &GameManager::indiControl, false},
      {"stopCar", &GameManager::stopCar, false},
      {"controlhandle", &GameManager::controlhandle, false},
  };
  // Every count stays.
  const MissionCount counts[] = {
      {"loading", &GameManager::loading},       {"loadScene", &GameManager::loadScene},
      {"ads", &GameManager::ads},               {"manageAds", &GameManager::manageAds},
      {"CarChoosed", &GameManager::CarChoosed}, {"LevelChoosed", &GameManager::LevelChoosed},
      {"Firetruck", &GameManager::Firetruck},   {"BG", &GameManager::BG},
      {"ForRain", &GameManager::ForRain},       {"Count", &GameManager::Count},
      {"levelControl", &GameManager::levelControl}, {"forLoadHeli", &GameManager::forLoadHeli},
  };
  GameManager& g = GameManager::Instance();
  // A copy, not a reference, and taken before the loops below write to g; otherwise the expected
  // values would change along with the actual ones.
  const GameManager defaults = g;  // a fresh launch's
  // Flipping gives each flag a value other than its default, which setting true would not: forBank
  // starts true. It becomes false here and must stay false, while CutScene becomes true and must
  // return to false.
  for (const MissionFlag& f : flags) g.*f.field = !(g.*f.field);
  // Adding 7 moves each count off its default whatever that is: CarChoosed goes from 1 to 8,
  // LevelChoosed from 3 to 10.
  for (const MissionCount& c : counts) g.*c.field += 7;
  g.soundSlider = 3;
  g.musicSlider = 4;

  g.ForNewMission();
  for (const MissionFlag& f : flags)
    EXPECT_EQ(g.*f.field, f.kept ? !(defaults.*f.field) : defaults.*f.field) << f.name << (f.kept ? " stays" : " clears");
  for (const MissionCount& c : counts)
    EXPECT_EQ(g.*c.field, defaults.*c.field + 7) << c.name;
  EXPECT_EQ(g.soundSlider, 3.0f);
  EXPECT_EQ(g.musicSlider, 4.0f);
}

// Nothing is stored before the reads, so a key that was never written looks the same as one
// holding 0. Code that reads these keys has to treat 0 as the fresh install state.
TEST(PrefKeys, EveryKeyReadsZeroOnAFreshInstall) {
  GameWorld gw;
  const char* all[] = {keys::IsFirstTime, keys::Volume, keys::Music, keys::vibration, keys::HouseComplete,
                       keys::PoliceCarUnlock, keys::BankComplete, keys::lockOpen, keys::CleanOpen, keys::HeliUnlock,
                       keys::heliSaveBoy, keys::handAsst, keys::PoliceHandAss, keys::HeliHandAss, keys::boatHandAss,
                       keys::houseHand, keys::JewHand, keys::cleaningHand, keys::fireHelliHand, keys::forPoliceAsst,
                       keys::forTruckAsst, keys::rescueHand, keys::HelliCopterFire, keys::forwarHand, keys::A1,
                       keys::DinoTutorial, keys::firstKick, keys::Sounds27, keys::Sounds28, keys::Sounds29,
                       keys::firstassem, keys::selectedMode, keys::SelectedCar, keys::SelectedLevel, keys::Coins,
                       keys::TotalCoinsEarned};
  for (const char* k : all) EXPECT_EQ(gw->prefs().GetInt(k), 0) << k;
}

// The level follows the milestone's own text with no separator or padding: c4000 and level 12 give
// c400012. The size check keeps index 7 the last milestone.
TEST(PrefKeys, DistanceRecordKeysAppendTheLevelDigits) {
  EXPECT_EQ(keys::distanceRecordKey(keys::kMilestones[0], 0), "c5000");
  EXPECT_EQ(keys::distanceRecordKey(keys::kMilestones[7], 12), "c400012");
  EXPECT_EQ(std::size(keys::kMilestones), 8u);
}

namespace {

// A scene holding one persistent object of each kind.
void persistentScene(eng::World& w, const std::string& tag) {
  // The object names are the same in both scenes, so only the tag tells an original from a later
  // copy.
  auto& a = w.createObject("keeper");
  a.tag = tag;
  a.AddComponent<DontDestroy>();
  // The child gets neither a tag nor a component. It can survive a load only through its parent,
  // and it does not count in the tag searches.
  w.createObject("keeperChild", &a);
  auto& b = w.createObject("music");
  b.tag = tag;
  b.AddComponent<BgSoundController>();
}

}  // namespace

// Scene 1 builds the same two kinds of object as scene 0. The instances must still be the very
// objects scene 0 made, which is why their addresses are kept and compared.
TEST(PersistentObjects, SurviveSceneLoadsAndALaterCopyRemovesItself) {
  GameWorld gw;
  gw->setBuildList({{0, "A", [](eng::World& w) { persistentScene(w, "first"); }},
                    {1, "B", [](eng::World& w) { persistentScene(w, "second"); }}});
  gw->loadSceneNow(0);
  DontDestroy* first = DontDestroy::Instance();
  BgSoundController* firstMusic = BgSoundController::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(firstMusic, nullptr);
  EXPECT_TRUE(first->gameObject().persistent());

  gw->loadScene(1);
  gw.frames(1);
  EXPECT_EQ(DontDestroy::Instance(), first);
  EXPECT_EQ(BgSoundController::Instance(), firstMusic);
  // Two, not three: keeper and music carry the tag, keeperChild does not.
  ASSERT_EQ(gw->findAllWithTag("first").size(), 2u);
  EXPECT_TRUE(gw->findAllWithTag("second").empty()) << "the copies are gone before any frame runs them";
  EXPECT_NE(gw->find("keeper/keeperChild"), nullptr) << "children come along";

  gw->destroy(first->gameObject());
  gw.frames(1);
  EXPECT_EQ(DontDestroy::Instance(), nullptr);
  EXPECT_EQ(BgSoundController::Instance(), firstMusic) << "the two do not know each other";
}
