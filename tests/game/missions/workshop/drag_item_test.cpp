// The drag item on the assembly fixture: placed on touching its slot during the drag,
// dropped elsewhere it flies home into its old place and the other item shakes; the slot's
// squash; the grid hand's bookkeeping; and the drags a child gets wrong.
#include <gtest/gtest.h>

#include "tests/game/missions/workshop/drag_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

const eng::vec2 kWheel{-600, -300}, kSeat{-300, -300};
const eng::vec2 kWheelSlot{400, 200}, kSeatSlot{600, -100};
const eng::vec2 kAway{0, -50};  // touches no slot

struct Assembly : ::testing::Test {
  DragScene s{scene::Assembly};
  MoveThingsNew& wheel() { return *s.obj("Wheel").findComponent<MoveThingsNew>(); }
};

}  // namespace

// The finger need not be lifted; the second of two parts completes the assembly, and the
// scene moves on to the driving run 4 s later.
TEST_F(Assembly, TouchingTheSlotPlacesThePartAndTheLastPartCompletes) {
  s.pressAndDrag(kWheel, {kWheelSlot});
  s.gw.frames(2);
  EXPECT_FALSE(s.obj("Wheel").activeSelf()) << "placed while the finger is still down";
  EXPECT_FALSE(s.obj("WheelSlot").activeSelf());
  EXPECT_TRUE(s.obj("WheelFitted").activeSelf());
  EXPECT_EQ(s.manager().AssemblyComplete, 5);
  ASSERT_EQ(s.grid().targets.count(), 1);
  EXPECT_EQ(s.grid().targets[0].get(), &s.obj("Seat")) << "the wheel's entry went";
  int sparks = 0;
  for (const auto& o : s.w().objects())
    if (o->name == "Spark(Clone)" && o->activeSelf()) {
      ++sparks;
      EXPECT_TRUE(s.near(screenPointOf(s.w(), *o) - eng::vec2(960, 540), kWheelSlot)) << "the effect at the slot";
    }
  EXPECT_EQ(sparks, 1);
  s.letGo(kWheelSlot);
  EXPECT_FALSE(s.w().log().contains("Complete"));

  s.pressAndDrag(kSeat, {kSeatSlot});
  s.letGo(kSeatSlot);
  EXPECT_EQ(s.manager().AssemblyComplete, 6);
  EXPECT_TRUE(s.w().log().contains("Complete"));
  EXPECT_TRUE(s.obj("Celebration").activeSelf());
  EXPECT_FALSE(s.obj("Slots").activeSelf()) << "the slots are hidden";
  EXPECT_TRUE(s.obj("Car").findComponent<eng::Image>()->enabled());
  EXPECT_EQ(s.sounds("PlayEffect", "winLevel"), 1);
  EXPECT_EQ(s.soundsStarting("PlayEffectRandom", "cheersVO["), 2) << "a cheer per placement";
  const float carY = s.obj("Car").transform.localPosition.y;
  s.gw.seconds(1);
  EXPECT_GT(s.obj("Car").transform.localPosition.y, carY) << "the car's configured tween plays";
  EXPECT_EQ(s.gw.sceneLoads().back(), scene::Assembly.index);
  s.gw.seconds(3.1);
  EXPECT_EQ(s.gw.sceneLoads().back(), scene::GamePlay.index);
}

// Any collider bearing the slot's name places the part; the effect goes where it was touched.
TEST_F(Assembly, AnyColliderBearingTheSlotsNamePlacesThePart) {
  eng::GameObject& canvas = s.obj("Canvas");
  eng::GameObject& twin = uiObject(s.w(), canvas, "WheelSlot", {-600, 200}, {100, 100});
  twin.AddComponent<eng::BoxCollider2D>(eng::vec2(100, 100));
  s.gw.frames(1);
  s.pressAndDrag(kWheel, {{-600, 200}});
  s.letGo({-600, 200});
  EXPECT_FALSE(s.obj("Wheel").activeSelf());
  EXPECT_FALSE(s.obj("Slots").transform.child(0).gameObject().activeSelf()) << "the part's own slot is hidden";
  EXPECT_TRUE(s.obj("WheelFitted").activeSelf());
  bool sparkAtTwin = false;
  for (const auto& o : s.w().objects())
    if (o->name == "Spark(Clone)" && o->activeSelf())
      sparkAtTwin = s.near(screenPointOf(s.w(), *o) - eng::vec2(960, 540), {-600, 200});
  EXPECT_TRUE(sparkAtTwin);
}

TEST(AssemblyDefaults, WithTheStartingValueFiveTheFirstPlacementCompletes) {
  DragScene s{scene::Assembly};
  s.manager().AssemblyComplete = 5;
  s.pressAndDrag(kWheel, {kWheelSlot});
  s.letGo(kWheelSlot);
  EXPECT_TRUE(s.w().log().contains("Complete"));
  EXPECT_TRUE(s.obj("Celebration").activeSelf());
}

// Held, the part grows, draws in front and shows its outline; dropped away from its slot it
// flies back to where it was pressed in 0.5 s, into its old place among the parts, while the
// other part shakes, and the grid hand starts its wait over.
TEST_F(Assembly, ADropAwayFromTheSlotFliesHomeAndShakesTheOther) {
  s.pressAndDrag(kWheel, {kAway});
  s.gw.frames(20);
  EXPECT_NEAR(s.obj("Wheel").transform.localScale.x, 1.2f, 1e-3f);
  EXPECT_EQ(s.obj("Wheel").transform.parent(), &s.obj("Front").transform) << "in front while dragged";
  EXPECT_TRUE(s.obj("WheelShadow").activeSelf());
  EXPECT_TRUE(s.obj("Wheel").findComponent<eng::Collider2D>()->enabled());
  EXPECT_FALSE(s.obj("Hand").activeSelf()) << "the grid hand hides while a part is dragged";
  const int waits = s.w().log().count("waiting");
  s.letGo(kAway);
  EXPECT_EQ(s.w().log().count("waiting"), waits + 1) << "the grid hand's wait starts over";
  EXPECT_FALSE(s.obj("WheelShadow").activeSelf());
  EXPECT_FALSE(s.obj("Wheel").findComponent<eng::Collider2D>()->enabled());
  s.gw.seconds(0.25);
  EXPECT_FALSE(s.near(s.canvasOf("Seat"), kSeat, 0.5f)) << "the other part shakes";
  s.gw.seconds(1);
  EXPECT_TRUE(s.near(s.canvasOf("Wheel"), kWheel)) << "home";
  EXPECT_TRUE(s.near(s.canvasOf("Seat"), kSeat, 0.01f)) << "the shake ends where it began";
  EXPECT_EQ(s.obj("Wheel").transform.parent(), &s.obj("Parts").transform);
  EXPECT_EQ(s.obj("Wheel").transform.siblingIndex(), 0);
  EXPECT_NEAR(s.obj("Wheel").transform.localScale.x, 1.0f, 1e-3f);
  EXPECT_EQ(s.manager().AssemblyComplete, 4);
  EXPECT_EQ(s.sounds("PlayEffect", "drag"), 1);
  EXPECT_EQ(s.sounds("PlayEffect", "drop"), 1);
}

// Pressed while it still shakes after the other part's miss, a part follows the finger at
// once; the shake does not pull it back.
TEST_F(Assembly, APartPressedWhileItShakesFollowsTheFinger) {
  s.pressAndDrag(kWheel, {kAway});
  s.letGo(kAway);
  s.gw.seconds(0.1);
  const eng::vec2 to = kSeat + eng::vec2(0, 300);
  s.pressAndDrag(kSeat, {to});
  s.gw.frames(3);
  EXPECT_TRUE(s.near(s.canvasOf("Seat"), to, 6)) << "under the finger (give or take the shake) while the shake would still run";
  s.letGo(to);
  s.gw.seconds(1.2);
  EXPECT_TRUE(s.near(s.canvasOf("Seat"), kSeat, 1e-3f)) << "home, not the point the shake had reached";
}

// Misses one after another shake the other part again before its last shake has ended; it
// still comes to rest exactly at its home, however many shakes overlapped, and a press
// during a shake takes that home, not the shaken point, as the place to fly back to.
struct ShakeCase {
  int misses;
  bool pressedWhileShaking;
};
void PrintTo(const ShakeCase& c, std::ostream* os) {
  *os << c.misses << " misses" << (c.pressedWhileShaking ? ", then pressed while shaking" : "");
}
class OverlappingShakes : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(OverlappingShakes, TheShakenPartComesBackExactlyHome) {
  DragScene s{scene::Assembly};
  const eng::vec2 miss = kWheel + eng::vec2(0, 150);  // a short swipe, so the misses come quickly
  for (int i = 0; i < GetParam().misses; ++i) {
    s.pressAndDrag(kWheel, {miss});
    s.letGo(miss);
    s.gw.seconds(0.55);  // the wheel is home again; the seat's shake runs for a full second
  }
  if (GetParam().pressedWhileShaking) {
    const eng::vec2 to = kSeat + eng::vec2(0, 300);
    s.pressAndDrag(s.canvasOf("Seat"), {to});
    s.letGo(to);
  }
  s.gw.seconds(1.5);
  EXPECT_TRUE(s.near(s.canvasOf("Seat"), kSeat, 1e-3f)) << "the seat rests at " << s.canvasOf("Seat").x << ", "
                                                         << s.canvasOf("Seat").y;
  EXPECT_TRUE(s.near(s.canvasOf("Wheel"), kWheel, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Counts, OverlappingShakes,
                         ::testing::Values(ShakeCase{1, false}, ShakeCase{2, false}, ShakeCase{3, false},
                                           ShakeCase{5, false}, ShakeCase{8, false}, ShakeCase{1, true},
                                           ShakeCase{3, true}),
                         [](const auto& info) {
                           return std::to_string(info.param.misses) + (info.param.pressedWhileShaking ? "ThenPressed" : "");
                         });

// The slot squashes (0.9, 1.2) and comes back to its x scale on every axis.
TEST_F(Assembly, ThePressSquashesTheSlotAndLeavesItUniform) {
  tap(s.w(), screenAt(kWheel));
  s.gw.seconds(0.25);
  EXPECT_LT(s.obj("WheelSlot").transform.localScale.x, 2.0f);
  s.gw.seconds(0.5);
  EXPECT_EQ(s.obj("WheelSlot").transform.localScale, eng::vec3(2, 2, 2));
}

// Taps in quick succession each start a squash from the one before; the slot must still
// come back to its own size, not to a squashed one.
TEST_F(Assembly, QuickTapsLeaveTheSlotItsSize) {
  for (int i = 0; i < 4; ++i) {
    tap(s.w(), screenAt(kWheel));
    s.gw.frames(4);
  }
  s.gw.seconds(0.6);
  EXPECT_EQ(s.obj("WheelSlot").transform.localScale, eng::vec3(2, 2, 2));
}

// Caught again on its way home, the part goes back into its place among the parts at once
// and keeps its home; so the grid's entry that a placement removes is still its own.
TEST_F(Assembly, APressDuringTheFlightHomeKeepsHomeAndPlace) {
  s.pressAndDrag(kWheel, {kAway});
  s.letGo(kAway);
  s.gw.seconds(0.2);
  const eng::vec2 caught = s.canvasOf("Wheel");
  s.pressAndDrag(caught, {caught + eng::vec2(0, 150)});
  EXPECT_EQ(wheel().childIndex, 0);
  s.letGo(caught + eng::vec2(0, 150));
  s.gw.seconds(1);
  EXPECT_TRUE(s.near(s.canvasOf("Wheel"), kWheel)) << "home is where it was first pressed";
  EXPECT_EQ(s.obj("Wheel").transform.parent(), &s.obj("Parts").transform);
  EXPECT_EQ(s.obj("Wheel").transform.siblingIndex(), 0);
  s.pressAndDrag(kWheel, {kWheelSlot});
  s.letGo(kWheelSlot);
  ASSERT_EQ(s.grid().targets.count(), 1);
  EXPECT_EQ(s.grid().targets[0].get(), &s.obj("Seat"));
}

namespace {

struct LetGoCase {
  const char* what;
  bool secondFinger;  // a press elsewhere ends the drag (else a release off the screen)
};

class DragEnds : public ::testing::TestWithParam<LetGoCase> {};

}  // namespace

// However the drag ends, the part comes home and nothing of the drag keeps running.
TEST_P(DragEnds, ThePartComesHomeAndNothingKeepsRunning) {
  DragScene s{scene::Assembly};
  s.pressAndDrag(kWheel, {kAway, {-1100, -700}});
  if (GetParam().secondFinger) {
    press(s.w(), screenAt(kSeat));
    release(s.w(), screenAt(kSeat));
  } else {
    release(s.w(), {-200, -300});  // outside the window
  }
  s.gw.seconds(1.2);
  EXPECT_TRUE(s.near(s.canvasOf("Wheel"), kWheel)) << GetParam().what;
  EXPECT_EQ(s.obj("Wheel").transform.parent(), &s.obj("Parts").transform) << GetParam().what;
  EXPECT_FALSE(s.obj("Wheel").findComponent<eng::Collider2D>()->enabled()) << GetParam().what;
  EXPECT_FALSE(s.obj("WheelShadow").activeSelf()) << GetParam().what;
  EXPECT_EQ(s.w().tweens().activeCount(), 0u) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, DragEnds,
                         ::testing::Values(LetGoCase{"a second finger", true}, LetGoCase{"let go off the screen", false}));
