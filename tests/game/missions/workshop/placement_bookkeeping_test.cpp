// The drag item's bookkeeping when a child's drags overlap: a part placed while another is
// still flying home takes its own entry out of the hand's list (not its neighbour's), a part
// placed during the drag hides its outlines, and a part caught on its way home and let go
// without a drag goes on home.
#include <gtest/gtest.h>

#include "tests/game/missions/workshop/drag_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

const eng::vec2 kWheelHome{-600, -300}, kSeatHome{-300, -300};
const eng::vec2 kWheelSlotAt{400, 200}, kSeatSlotAt{600, -100};
const eng::vec2 kNowhere{0, -50};

}  // namespace

// The wheel misses and flies home; before it is back among the parts the seat is pressed and
// placed. The hand's list must keep the wheel, still to place, and lose the seat.
TEST(PlacementBookkeeping, APartPlacedWhileAnotherFliesHomeTakesItsOwnEntry) {
  DragScene s{scene::Assembly};
  s.pressAndDrag(kWheelHome, {kNowhere});
  s.letGo(kNowhere);
  s.gw.seconds(0.1);  // the wheel is on its way home, outside the parts' order
  s.pressAndDrag(kSeatHome, {kSeatSlotAt});
  s.letGo(kSeatSlotAt);
  ASSERT_FALSE(s.obj("Seat").activeSelf()) << "the seat is placed";
  ASSERT_EQ(s.grid().targets.count(), 1);
  EXPECT_EQ(s.grid().targets[0].get(), &s.obj("Wheel")) << "the hand keeps pointing at the part still to place";
  s.gw.seconds(1);
  s.pressAndDrag(kWheelHome, {kWheelSlotAt});
  s.letGo(kWheelSlotAt);
  EXPECT_EQ(s.grid().targets.count(), 0);
  EXPECT_TRUE(s.w().log().contains("Complete"));
  EXPECT_EQ(s.w().log().errorCount(), 0);
}

// Placed while the finger is still down, the part gets no drag end; its outline must not
// stay on the screen.
TEST(PlacementBookkeeping, APartPlacedDuringTheDragHidesItsOutlines) {
  DragScene s{scene::Assembly};
  s.pressAndDrag(kWheelHome, {kWheelSlotAt});
  ASSERT_FALSE(s.obj("Wheel").activeSelf());
  EXPECT_FALSE(s.obj("WheelShadow").activeSelf());
  s.letGo(kWheelSlotAt);
  s.gw.seconds(1);
  EXPECT_FALSE(s.obj("WheelShadow").activeSelf());
}

// A tap on a part as it flies home stops it; without a drag it must still come home, not
// stay where the finger caught it.
TEST(PlacementBookkeeping, APartCaughtOnItsWayHomeAndLetGoComesHome) {
  DragScene s{scene::Assembly};
  s.pressAndDrag(kWheelHome, {kNowhere});
  s.letGo(kNowhere);
  s.gw.seconds(0.2);
  const eng::vec2 caught = s.canvasOf("Wheel");
  ASSERT_FALSE(s.near(caught, kWheelHome, 50)) << "still on its way";
  tap(s.w(), screenAt(caught));
  s.gw.seconds(1);
  EXPECT_TRUE(s.near(s.canvasOf("Wheel"), kWheelHome)) << "at " << s.canvasOf("Wheel").x << ", " << s.canvasOf("Wheel").y;
  EXPECT_EQ(s.obj("Wheel").transform.parent(), &s.obj("Parts").transform);
  EXPECT_EQ(s.obj("Wheel").transform.siblingIndex(), 0);
  s.pressAndDrag(kWheelHome, {kWheelSlotAt});
  s.letGo(kWheelSlotAt);
  EXPECT_FALSE(s.obj("Wheel").activeSelf()) << "and it can still be placed";
}
