// The lock cards of the shipped vehicle and mission selection: a tap on a locked vehicle or
// mission shows its card, which goes by itself after 2.5 s or at a tap on it, and one card
// never stacks on another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/core/GameManager.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

// Throws on an unknown path, so a renamed card cannot pass for a hidden one. A card under an
// inactive parent counts as not shown.
bool shown(GameWorld& gw, const std::string& path) {
  const eng::GameObject* o = gw->findAny(path);
  if (!o) throw std::runtime_error("no object " + path);
  return o->activeInHierarchy();
}

struct Locked {
  const char* label;
  const char* scene;
  const char* tap;   // the locked vehicle or mission
  const char* card;  // the card it shows
};

void PrintTo(const Locked& c, std::ostream* os) { *os << c.label; }

// Mission selection shows the missions of the vehicle flagged here.
void openScene(GameWorld& gw, const std::string& scene, const std::string& tap) {
  // Each flag is written on every call, true or false, so nothing set earlier carries over. The
  // match is case-sensitive: "Canvas/police/policeButton2" sets only the police flag, while
  // "PoliceStand/Vehicle" and an empty tap leave all four false.
  GameManager& gm = GameManager::Instance();
  gm.forPoliceSelect = tap.find("police") != std::string::npos;
  gm.forTruckSelect = tap.find("fireTruck") != std::string::npos;
  gm.forboatSelect = tap.find("boat") != std::string::npos;
  gm.forHeliSelect = tap.find("helliMode") != std::string::npos;
  ASSERT_TRUE(gw->loadSceneNow(scene));
  gw.frames(2);
}

const std::vector<const char*> kVehicleCards = {"Canvas/UnlockPanel", "Canvas/BoatPanel", "Canvas/HeliPanel"};

// Counts the vehicle selection's cards, each adding 0 or 1. It throws in a scene that lacks one of
// them.
int cardsShown(GameWorld& gw) {
  int n = 0;
  for (const char* c : kVehicleCards) n += shown(gw, c);
  return n;
}

}  // namespace

class LockedTap : public ::testing::TestWithParam<Locked> {};

TEST_P(LockedTap, ShowsItsCardThatGoesByItselfAfterAShortWhileOrAtATap) {
  const Locked& c = GetParam();
  GameWorld gw;
  openScene(gw, c.scene, c.tap);
  gw.tap(c.tap);
  ASSERT_TRUE(shown(gw, c.card));
  // The two waits bracket the 2.5 s: still up at 2.3 s, gone at 2.7 s.
  gw.seconds(2.3);
  EXPECT_TRUE(shown(gw, c.card)) << "long enough to be seen";
  gw.seconds(0.4);
  EXPECT_FALSE(shown(gw, c.card)) << "gone after about 2.5 s";

  gw.tap(c.tap);
  ASSERT_TRUE(shown(gw, c.card));
  // No time is let pass between showing and tapping, so the card closes because of the tap and not
  // because its wait ran out.
  gw.tap(c.card);
  EXPECT_FALSE(shown(gw, c.card)) << "a tap on the card closes it";
  EXPECT_EQ(gw->activeScene().name, c.scene);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LockedTap,
    ::testing::Values(Locked{"PoliceCar", "VehicleSelection", "PoliceStand/Vehicle", "Canvas/UnlockPanel"},
                      Locked{"Boat", "VehicleSelection", "BoatStand/Vehicle", "Canvas/BoatPanel"},
                      Locked{"Helicopter", "VehicleSelection", "HeliStand/Vehicle", "Canvas/HeliPanel"},
                      Locked{"OfficeFire", "MissionSelection", "Canvas/fireTruck/truckButton2", "Canvas/lockPanel"},
                      Locked{"Jewellery", "MissionSelection", "Canvas/police/policeButton2", "Canvas/lockPanelJew"},
                      Locked{"RiverCleanUp", "MissionSelection", "Canvas/boat/clean", "Canvas/lockPanelJew"},
                      Locked{"ManRescue", "MissionSelection", "Canvas/helliMode/heliSave", "Canvas/lockPanelJew"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LockCards, NeverStackAndATapOnTheSameLockStartsTheWaitOver) {
  GameWorld gw;
  openScene(gw, "VehicleSelection", "");
  // The taps are 0.5 s apart, so each earlier card is still within its 2.5 s when the next lock is
  // tapped and has to make way. The police car comes round again 1.5 s after its first tap, when
  // its first wait still has 1 s to run.
  for (const char* tap : {"PoliceStand/Vehicle", "BoatStand/Vehicle", "HeliStand/Vehicle", "PoliceStand/Vehicle"}) {
    gw.tap(tap);
    EXPECT_EQ(cardsShown(gw), 1) << "after " << tap;
    gw.seconds(0.5);
  }
  EXPECT_TRUE(shown(gw, "Canvas/UnlockPanel")) << "the last one tapped";

  gw.seconds(1.5);  // 2 s after the police car's card came up again
  gw.tap("PoliceStand/Vehicle");
  // Now about 4.3 s after the card came up again. Had the tap at 2 s not restarted the wait, the
  // card would have gone at 2.5 s; with the restart it goes between 2.3 s and 2.7 s from that tap.
  gw.seconds(2.3);
  EXPECT_TRUE(shown(gw, "Canvas/UnlockPanel")) << "the second tap started the wait over";
  gw.seconds(0.4);
  EXPECT_EQ(cardsShown(gw), 0);
  // Being shown, replaced and tapped again must not leave the card at another scale, or it would
  // come up in the wrong size next time. The lookup finds it although it is hidden.
  EXPECT_EQ(gw->findAny("Canvas/UnlockPanel")->transform.localScale, eng::vec3(1.0f)) << "left at its own size";
}
