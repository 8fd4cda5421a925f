// The river picking on a small scene: a tap scoops every piece under the finger (the boat
// comes beside it, the net takes it), the counts that show the buttons, speak and start the
// sail-off, and the taps a child gets wrong.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "tests/game/missions/boat/river_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

// Two rows of nine, 2 m apart, so no two pieces overlap.
std::vector<eng::vec2> twoRows() {
  std::vector<eng::vec2> at;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 9; ++i) at.push_back({-8.0f + 2 * i, row * 2.5f});
  return at;
}

// Lays the rubbish out before the scene is built.
struct PiecesAt {
  explicit PiecesAt(std::vector<eng::vec2> pieces) { gPickingPieces = std::move(pieces); }
};

struct Picking : ::testing::Test, PiecesAt {
  explicit Picking(std::vector<eng::vec2> pieces = twoRows()) : PiecesAt(std::move(pieces)) {}
  RiverScene s{scene::RiverPicking};
  garbagePicker& picker() { return *s.obj("Picker").findComponent<garbagePicker>(); }
  eng::GameObject& piece(int i) { return s.obj("Trash" + std::to_string(i)); }
  void tapPiece(int i) { tapWorld(s.w(), piece(i).transform.position()); }
  bool netted(int i) {
    const eng::Transform* up = piece(i).transform.parent();
    return up && &up->gameObject() == &s.obj("Net");
  }
  void scoopFirst(int n) {
    for (int i = 0; i < n; ++i) {
      tapPiece(i);
      s.gw.seconds(1.1);
    }
  }
};

}  // namespace

TEST_F(Picking, AScoopBringsTheBoatBesideThePieceAndTheNetTakesIt) {
  const float x = piece(4).transform.position().x;
  tapPiece(4);
  EXPECT_EQ(s.sounds("PlayEffect", "trashtap"), 1);
  EXPECT_FALSE(piece(4).GetComponent<eng::Collider2D>()->enabled());
  EXPECT_FALSE(s.obj("CutHand").activeSelf());
  EXPECT_FALSE(s.obj("BackImage").activeSelf());
  EXPECT_TRUE(s.obj("Back").activeSelf());
  EXPECT_TRUE(s.obj("Forward").activeSelf());
  EXPECT_EQ(picker().count, 1);
  s.gw.seconds(0.3);
  EXPECT_NEAR(s.obj("Boat").transform.position().x, x - garbagePicker::kBesidePiece, 1e-3);
  EXPECT_FALSE(s.obj("Arm").GetComponent<eng::Animator>()->enabled());
  EXPECT_FALSE(s.obj("Glint4").activeSelf());
  s.gw.seconds(0.35);
  EXPECT_TRUE(netted(4));
  EXPECT_EQ(piece(4).GetComponent<eng::SpriteRenderer>()->sortingLayerName, "Work");
  EXPECT_EQ(s.sounds("PlayEffect", "trashpick"), 1);
  s.gw.seconds(0.5);
  EXPECT_NEAR(s.obj("Arm").transform.localEulerAngles().z, 0, 0.01) << "the arm is back up";
  EXPECT_TRUE(netted(4)) << "it stays in the net";
}

TEST_F(Picking, APieceStopsBobbingWhenTappedAndAMissDoesNothing) {
  const float y0 = piece(2).transform.position().y;
  s.gw.seconds(0.75);
  EXPECT_NEAR(piece(2).transform.position().y, y0 + 0.25f, 0.03) << "bobbing up";
  tapWorld(s.w(), {0, -4.5f, 0});
  EXPECT_EQ(picker().count, 0);
  EXPECT_EQ(s.sounds("PlayEffect", "trashtap"), 0);
  EXPECT_TRUE(s.obj("CutHand").activeSelf());
}

TEST_F(Picking, ASecondTapBeforeTheNettingNetsBothPieces) {
  tapPiece(3);
  tapPiece(5);
  EXPECT_EQ(picker().count, 2);
  s.gw.seconds(1.5);
  EXPECT_TRUE(netted(3));
  EXPECT_TRUE(netted(5));
  EXPECT_FALSE(s.obj("Glint3").activeSelf());
  EXPECT_EQ(s.sounds("PlayEffect", "trashpick"), 2);
}

// A quick second tap on the same piece finds its tap area already off.
TEST_F(Picking, APieceTappedTwiceIsScoopedAndCountedOnce) {
  tapPiece(3);
  tapPiece(3);
  s.gw.seconds(1.5);
  EXPECT_EQ(picker().count, 1);
  EXPECT_EQ(s.sounds("PlayEffect", "trashtap"), 1);
  EXPECT_EQ(s.sounds("PlayEffect", "trashpick"), 1);
}

// The forward button kills the boat's tweens; the piece is netted all the same, so it can
// neither stay in the water uncounted nor be counted again.
TEST_F(Picking, AForwardPressWhileTheBoatComesStillNetsThePiece) {
  tapPiece(6);
  s.obj("Steering").findComponent<boatController>()->OnDown(2);
  s.gw.seconds(0.3);
  s.obj("Steering").findComponent<boatController>()->OnUp1();
  s.gw.seconds(1);
  EXPECT_TRUE(netted(6));
  EXPECT_FALSE(s.obj("Glint6").activeSelf());
  tapPiece(6);
  EXPECT_EQ(picker().count, 1);
}

TEST_F(Picking, TheSeventhScoopSpeaksAndTheSeventeenthSailsOffToTheHappyRiver) {
  scoopFirst(6);
  EXPECT_EQ(s.voice(12), 0);
  tapPiece(6);
  EXPECT_EQ(s.voice(12), 1);
  s.gw.seconds(1.1);
  for (int i = 7; i < 17; ++i) {
    tapPiece(i);
    s.gw.seconds(1.1);
  }
  EXPECT_TRUE(picker().sailingOff());
  EXPECT_EQ(picker().count, 17);
  s.gw.seconds(5);
  EXPECT_FALSE(s.obj("Boat").activeSelf());
  EXPECT_TRUE(s.obj("Happy").activeSelf());
  EXPECT_FALSE(s.obj("Sad").activeSelf());
  EXPECT_FALSE(s.obj("Back").activeSelf());
  EXPECT_FALSE(s.obj("Forward").activeSelf());
  EXPECT_EQ(s.voice(13), 1);
  EXPECT_EQ(s.sounds("PlayEffect2", "yay"), 1);
  EXPECT_EQ(s.sounds("PlayEffect3", "confetWin"), 1);
  // The eighteenth piece is left alone during and after the sail-off.
  tapPiece(17);
  EXPECT_EQ(picker().count, 17);
  EXPECT_TRUE(piece(17).GetComponent<eng::Collider2D>()->enabled());
  EXPECT_EQ(GameManager::Instance().loading, scene::RiverSorting.index);
  s.gw.seconds(4.5);
  EXPECT_EQ(s.loadsOf(scene::Loading.index), 1);
}

// The sail-off brings a boat short of x 66 to 68 first (1 s wait, 2 s move); at 66 or
// beyond it goes on at once.
struct SailOffCase {
  float boatX;
  bool atOnce;
};
struct PickingSailOff : Picking, ::testing::WithParamInterface<SailOffCase> {};

TEST_P(PickingSailOff, TheBoatsPlaceDecidesTheFirstLeg) {
  scoopFirst(16);
  eng::DOKill(s.obj("Boat").transform);
  s.obj("Boat").transform.setPosition({GetParam().boatX, -2.5f, 0});
  tapPiece(16);
  EXPECT_TRUE(picker().sailingOff());
  EXPECT_EQ(s.obj("Back").activeSelf(), !GetParam().atOnce) << "the buttons go when the last leg begins";
  s.gw.seconds(2.9);
  EXPECT_EQ(s.obj("Boat").activeSelf(), !GetParam().atOnce) << "the last leg takes 1.5 s";
  s.gw.seconds(1.7);
  EXPECT_FALSE(s.obj("Boat").activeSelf());
  EXPECT_TRUE(s.obj("Happy").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Boat, PickingSailOff,
                         ::testing::Values(SailOffCase{65.9f, false}, SailOffCase{66, true}, SailOffCase{70, true}));

// Pieces over one another: one tap takes them all, each counted.
struct PickingPile : Picking {
  PickingPile() : Picking({{0, 1}, {0.3f, 1.2f}, {5, 1}}) {}
};

TEST_F(PickingPile, ATapOverOverlappingPiecesScoopsEachOfThem) {
  tapWorld(s.w(), {0.15f, 1.1f, 0});
  EXPECT_EQ(picker().count, 2);
  EXPECT_EQ(s.sounds("PlayEffect", "trashtap"), 2);
  s.gw.seconds(1.5);
  EXPECT_TRUE(netted(0));
  EXPECT_TRUE(netted(1));
  EXPECT_FALSE(netted(2));
}

TEST_F(Picking, WhilePausedATapScoopsNothing) {
  GameManager::Instance().ForPause = true;
  tapPiece(1);
  GameManager::Instance().ForPause = false;
  EXPECT_EQ(picker().count, 0);
  EXPECT_TRUE(piece(1).GetComponent<eng::Collider2D>()->enabled());
}

// The back button half-way through a scoop: the loading scene opens and nothing of the
// picking sounds after it.
TEST_F(Picking, TheBackButtonMidScoopLeavesNothingBehind) {
  tapPiece(2);
  s.gw.frames(3);
  s.obj("Steering").findComponent<boatController>()->forBack();
  s.gw.frames(2);
  const int picks = s.sounds("PlayEffect", "trashpick");
  s.gw.seconds(15);
  EXPECT_EQ(s.sounds("PlayEffect", "trashpick"), picks);
  EXPECT_EQ(s.voice(11), 0) << "the delayed voice-over went with the scene";
  EXPECT_EQ(s.voice(17), 0);
}

// The forward button held through the sail-off's first leg kills the boat's tween to x 68;
// the sail-off goes on all the same to the happy river.
TEST_F(Picking, TheForwardButtonDuringTheSailOffDoesNotStrandTheBoat) {
  scoopFirst(16);
  eng::DOKill(s.obj("Boat").transform);
  s.obj("Boat").transform.setPosition({40, -2.5f, 0});
  tapPiece(16);
  s.gw.seconds(1.5);
  boatController& steer = *s.obj("Steering").findComponent<boatController>();
  steer.OnDown(2);
  s.gw.seconds(1);
  steer.OnUp1();
  s.gw.seconds(3);
  EXPECT_FALSE(s.obj("Boat").activeSelf());
  EXPECT_TRUE(s.obj("Happy").activeSelf());
  EXPECT_EQ(s.voice(13), 1);
}

// Two taps within one frame: the frame's press is the last one, so one piece is scooped and
// counted; the other stays on the water for a later tap.
TEST_F(Picking, TwoTapsInOneFrameScoopOnePieceAndLoseNone) {
  for (int i : {2, 4}) {
    const eng::vec2 at = screenPointOfWorld(s.w(), piece(i).transform.position());
    s.w().input().queuePointer(eng::PointerAction::Down, at);
    s.w().input().queuePointer(eng::PointerAction::Up, at);
  }
  s.gw.frames(1);
  EXPECT_EQ(picker().count, 1);
  s.gw.seconds(1.2);
  EXPECT_TRUE(netted(4));
  EXPECT_FALSE(netted(2));
  tapPiece(2);
  EXPECT_EQ(picker().count, 2);
}
