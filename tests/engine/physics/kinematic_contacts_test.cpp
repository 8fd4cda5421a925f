// A kinematic body with full kinematic contacts, moved by its transform (a dragged piece),
// hears of the static and kinematic colliders it passes over where one side is a trigger;
// without the setting it touches only dynamic bodies.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

Journal inAnyOrder(Journal j) {
  std::sort(j.begin(), j.end());
  return j;
}

struct Case {
  const char* what;
  bool full;           // the piece asks for full kinematic contacts
  bool pieceTrigger;   // the piece's box is a trigger
  bool slotTrigger;    // the slot's box is a trigger
  bool slotKinematic;  // the slot has a kinematic body (else none: static)
  bool layersCollide;
  bool touches;
};

class KinematicSweep : public ::testing::TestWithParam<Case> {};

}  // namespace

// The piece is put on the slot, left there a while, then taken away.
TEST_P(KinematicSweep, APieceMovedOverASlotEntersAndLeavesOnce) {
  const Case& c = GetParam();
  TestWorld tw;
  GameObject& slot = makeBox(tw.world(), "Slot", {0, 0}, {1, 1});
  slot.findComponent<Collider2D>()->setIsTrigger(c.slotTrigger);
  if (c.slotKinematic) slot.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
  GameObject& piece = makeBox(tw.world(), "Piece", {-5, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  piece.findComponent<Collider2D>()->setIsTrigger(c.pieceTrigger);
  bodyOf(piece).setUseFullKinematicContacts(c.full);
  piece.setLayer(3);
  tw->physics().setLayerCollision(3, 0, c.layersCollide);
  Journal j;
  logTriggers(slot, j, "slot");
  logTriggers(piece, j, "piece");
  tw.frames(3);
  piece.transform.setLocalPosition({0.4f, 0.2f, 0});
  tw.frames(10);
  const Journal entered = c.touches ? Journal{"piece enter Slot", "slot enter Piece"} : Journal{};
  EXPECT_EQ(inAnyOrder(j), entered) << c.what;
  EXPECT_EQ(tw->physics().triggerPairCount(), c.touches ? 1 : 0) << c.what;
  j.clear();
  piece.transform.setLocalPosition({5, 0, 0});
  tw.frames(3);
  const Journal left = c.touches ? Journal{"piece exit Slot", "slot exit Piece"} : Journal{};
  EXPECT_EQ(inAnyOrder(j), left) << c.what;
  EXPECT_EQ(tw->physics().triggerPairCount(), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KinematicSweep,
    ::testing::Values(Case{"trigger piece over a static box", true, true, false, false, true, true},
                      Case{"solid piece over a static trigger", true, false, true, false, true, true},
                      Case{"trigger piece over a kinematic trigger", true, true, true, true, true, true},
                      Case{"without the setting, as in Box2D", false, true, false, false, true, false},
                      Case{"two solid boxes raise nothing", true, false, false, false, true, false},
                      Case{"layers that do not collide", true, true, false, false, false, false}));

TEST(KinematicSweepEdges, ASlotSwitchedOffEndsThePairAndTwoSweptBodiesMakeOnePair) {
  TestWorld tw;
  GameObject& slot = makeBox(tw.world(), "Slot", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  bodyOf(slot).setUseFullKinematicContacts(true);
  GameObject& piece = makeBox(tw.world(), "Piece", {0.5f, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  bodyOf(piece).setUseFullKinematicContacts(true);
  piece.findComponent<Collider2D>()->setIsTrigger(true);
  Journal j;
  logTriggers(slot, j, "slot");
  logTriggers(piece, j, "piece");
  tw.frames(3);
  EXPECT_EQ(inAnyOrder(j), (Journal{"piece enter Slot", "slot enter Piece"})) << "each side once, though both sweep";
  j.clear();
  tw.seconds(1);  // resting kinematic bodies fall asleep in Box2D; the pair stays
  EXPECT_TRUE(j.empty());
  slot.findComponent<Collider2D>()->setEnabled(false);
  tw.frames(2);
  EXPECT_EQ(inAnyOrder(j), (Journal{"piece exit Slot", "slot exit Piece"}));
  EXPECT_EQ(tw->physics().triggerPairCount(), 0);
}
