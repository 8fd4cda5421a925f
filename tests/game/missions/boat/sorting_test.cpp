// The sorting tray on a small scene: a piece dragged onto the basket of its kind is sorted and
// the tray closes up; dropped anywhere else it flies back to its slot; the sixteenth sorted
// piece unlocks the helicopter once; and the drags a child gets wrong.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"
#include "game/core/PrefKeys.h"
#include "tests/game/missions/boat/river_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

struct Sorting : ::testing::Test {
  Sorting() = default;
  explicit Sorting(int pieces) : count_((gSortingPieces = pieces)) {}
  int count_ = (gSortingPieces = 16);
  RiverScene s{scene::RiverSorting};
  assembleCome& tray() { return *s.obj("Main Camera").findComponent<assembleCome>(); }
  eng::GameObject& piece(int i) { return s.obj("Piece" + std::to_string(i)); }
  trashDrags& drags(int i) { return *piece(i).findComponent<trashDrags>(); }
  eng::vec2 screenOf(eng::vec3 world) { return screenPointOfWorld(s.w(), world); }
  eng::vec3 basketOf(int i) { return i % 2 == 0 ? kPlasticBasket : kPaperBasket; }
  // A drag of piece i to a world point, then the release there.
  void dragTo(int i, eng::vec3 to) { drag(s.w(), screenOf(piece(i).transform.position()), screenOf(to), 0.4f); }
  void sortAt(int i) {
    dragTo(i, basketOf(i));
    s.gw.seconds(0.6);
  }
  bool near(eng::vec3 a, eng::vec3 b) { return glm::length(a - b) < 1e-3f; }
  int heliWrites() {
    int n = 0;
    for (const auto& e : s.gw.events("pref")) n += e.value("key", "") == keys::HeliUnlock;
    return n;
  }
};

}  // namespace

TEST_F(Sorting, TheTrayHoldsTheFirstSixAndTheRestWaitHidden) {
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(near(piece(k).transform.position(), traySlot(k))) << k;
    EXPECT_TRUE(piece(k).activeSelf()) << k;
  }
  EXPECT_FALSE(piece(6).activeSelf());
  EXPECT_EQ(GameManager::Instance().loading, scene::VehicleSelection.index);
  EXPECT_EQ(s.w().prefs().GetInt(keys::firstassem), 1);
}

TEST_F(Sorting, APieceHeldShowsItsGhostAndTheHandAndGoesBackWhenDroppedOutsideItsBasket) {
  press(s.w(), screenOf(traySlot(1)));
  EXPECT_TRUE(s.obj("BasketHand").activeSelf());
  EXPECT_TRUE(s.obj("Ghost1").activeSelf());
  EXPECT_EQ(piece(1).GetComponent<eng::SpriteRenderer>()->sortingLayerName, "Drag");
  release(s.w(), screenOf(traySlot(1)));
  // Piece 1 is paper: the plastic basket is the wrong one; then well outside the tray.
  for (eng::vec3 to : {kPlasticBasket, eng::vec3(8, -0.5f, 0)}) {
    dragTo(1, to);
    EXPECT_FALSE(s.obj("BasketHand").activeSelf());
    EXPECT_FALSE(s.obj("Ghost1").activeSelf());
    s.gw.seconds(0.25);
    EXPECT_TRUE(near(piece(1).transform.position(), traySlot(1)));
    EXPECT_EQ(piece(1).GetComponent<eng::SpriteRenderer>()->sortingLayerName, "Default");
  }
  EXPECT_FALSE(drags(1).placed);
  EXPECT_EQ(tray().counter, 0);
  EXPECT_EQ(s.sounds("PlayEffect", "baskitSound"), 0);
}

TEST_F(Sorting, ADraggedPieceStopsAtTheEdgesOfTheSortingArea) {
  press(s.w(), screenOf(traySlot(0)));
  moveTo(s.w(), screenOf({1, 1.5f, 0}));
  moveTo(s.w(), screenOf({30, 30, 0}));
  EXPECT_TRUE(near(piece(0).transform.localPosition, {16, 6.15f, 0}));
  moveTo(s.w(), screenOf({-0.9f, -0.9f, 0}));
  EXPECT_TRUE(near(piece(0).transform.localPosition, {0.8f, 0.1f, 0}));
  release(s.w(), screenOf({-0.9f, -0.9f, 0}));
}

TEST_F(Sorting, SortingTheThirdSlotClosesUpTheTrayAndBringsOnTheSeventh) {
  sortAt(2);
  EXPECT_TRUE(drags(2).placed);
  EXPECT_FALSE(piece(2).activeSelf()) << "gone after its jump";
  EXPECT_EQ(s.sounds("PlayEffect", "baskitSound"), 1);
  EXPECT_EQ(tray().counter, 1);
  EXPECT_EQ(drags(0).collid, 1);
  ASSERT_EQ(tray().items.count(), 15);
  for (int k = 0; k < 6; ++k) {
    const int i = k < 2 ? k : k + 1;
    EXPECT_EQ(tray().items[k].get(), &piece(i));
    EXPECT_EQ(drags(i).index, k);
    EXPECT_TRUE(near(piece(i).transform.position(), traySlot(k))) << "piece " << i << " in slot " << k;
  }
  EXPECT_TRUE(piece(6).activeSelf()) << "the seventh came into the sixth slot";
  EXPECT_FALSE(piece(7).activeSelf());
  EXPECT_EQ(drags(15).index, 14);
}

// Another piece of the same kind is no basket.
TEST_F(Sorting, APieceDraggedOverAnotherOfItsKindIsNotSorted) {
  dragTo(0, traySlot(2));
  s.gw.seconds(0.3);
  EXPECT_FALSE(drags(0).placed);
  EXPECT_FALSE(drags(2).placed);
  EXPECT_EQ(tray().counter, 0);
  EXPECT_TRUE(near(piece(0).transform.position(), traySlot(0)));
}

// A sorted piece during its jump takes no more presses, and its second entry counts nothing.
TEST_F(Sorting, ASortedPieceTakesNoDragAndCountsOnce) {
  dragTo(0, kPlasticBasket);
  ASSERT_TRUE(drags(0).placed);
  const eng::vec3 mid = piece(0).transform.position();
  drag(s.w(), screenOf(mid), screenOf(kPaperBasket), 0.2f);
  s.gw.seconds(0.6);
  EXPECT_EQ(tray().counter, 1);
  EXPECT_EQ(drags(0).collid, 1);
  EXPECT_EQ(s.sounds("PlayEffect", "baskitSound"), 1);
}

TEST_F(Sorting, TheSixteenthSortedPieceUnlocksTheHelicopterOnceAndLeadsToTheVehicles) {
  for (int n = 0; n < 16; ++n) {
    // Always the piece in the first slot.
    const std::string& name = tray().items[0]->name;
    sortAt(std::stoi(name.substr(std::string("Piece").size())));
    if (n < 15) {
      EXPECT_EQ(heliWrites(), 0) << n;
    }
  }
  EXPECT_EQ(drags(0).collid, 16);
  EXPECT_EQ(heliWrites(), 1);
  EXPECT_EQ(s.w().prefs().GetInt(keys::HeliUnlock), 1);
  EXPECT_EQ(s.sounds("PlayEffect2", "yay"), 1);
  EXPECT_EQ(s.sounds("PlayEffect3", "confetWin"), 1);
  EXPECT_FALSE(s.obj("TrayHand").activeSelf());
  s.gw.seconds(3);
  EXPECT_EQ(s.loadsOf(scene::Loading.index), 1);
  s.gw.seconds(5);
  EXPECT_EQ(heliWrites(), 1);
  EXPECT_EQ(s.loadsOf(scene::VehicleSelection.index), 1) << "the loading scene opens the vehicles";
}

TEST_F(Sorting, TheBackButtonDuringADragLeadsToMissionSelectionWithNothingLeftRunning) {
  sortAt(0);
  press(s.w(), screenOf(traySlot(0)));
  moveTo(s.w(), screenOf({6, 3, 0}));
  tray().forBack();
  EXPECT_EQ(s.sounds("PlayEffect2", "buttonClicked"), 1);
  EXPECT_EQ(GameManager::Instance().loading, scene::MissionSelection.index);
  s.gw.frames(2);
  EXPECT_EQ(s.loadsOf(scene::Loading.index), 1);
  s.gw.seconds(5);
  EXPECT_EQ(s.sounds("PlayEffect", "baskitSound"), 1);
  EXPECT_EQ(heliWrites(), 0);
}

// A piece still waiting outside the tray is hidden: a drag where it lies moves nothing.
TEST_F(Sorting, AHiddenWaitingPieceTakesNoDrag) {
  piece(7).transform.setPosition(traySlot(3) + eng::vec3(0, 2.5f, 0));
  s.gw.frames(1);
  dragTo(7, kPaperBasket);
  s.gw.seconds(0.6);
  EXPECT_FALSE(drags(7).placed);
  EXPECT_EQ(tray().counter, 0);
  EXPECT_FALSE(s.obj("BasketHand").activeSelf());
}
