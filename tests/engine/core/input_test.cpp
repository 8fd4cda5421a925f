/*
 * Drives `Input` through a test world: keys and pointer events are fed in, frames are run, and the
 * state seen in that frame is checked.
 */
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

using namespace eng;
using rt::test::TestWorld;

TEST(Input, HorizontalAxisEasesTowardsTheHeldKeyAndSnapsOnReversal) {
  TestWorld tw;
  Input& in = tw->input();
  in.setKey(/*left=*/false, true);
  tw.frames(10);  // 3 units a second: 0.5 after 1/6 s
  EXPECT_NEAR(in.horizontal(), 0.5f, 1e-4f);
  EXPECT_EQ(in.horizontalRaw(), 1.0f);
  // Twenty more frames at 0.05 each would reach 1.5, so this checks the clamp.
  tw.frames(20);
  EXPECT_EQ(in.horizontal(), 1.0f) << "never past full";
  in.setKey(false, false);
  // Easing on from 1 would give 0.95 after one frame; snapping to 0 first gives -0.05.
  in.setKey(true, true);
  tw.frames(1);
  EXPECT_NEAR(in.horizontal(), -0.05f, 1e-4f) << "a reversal starts from 0";
  in.setKey(true, false);
  tw.frames(30);
  EXPECT_EQ(in.horizontal(), 0.0f);
}

TEST(Input, PointerStateCoversPressAndReleaseInOneFrame) {
  TestWorld tw;
  Input& in = tw->input();
  in.queuePointer(PointerAction::Down, {100, 200});
  tw.frames(1);
  EXPECT_TRUE(in.pointerPressedThisFrame());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), vec2(100, 200));
  tw.frames(1);
  EXPECT_FALSE(in.pointerPressedThisFrame());
  EXPECT_TRUE(in.pointerHeld());
  // A whole tap fits between two frames, so pressed and released are both true while held, like
  // the position, reflects the last event.
  in.queuePointer(PointerAction::Up, {110, 200});
  in.queuePointer(PointerAction::Down, {300, 300});
  in.queuePointer(PointerAction::Up, {300, 300});
  tw.frames(1);
  EXPECT_TRUE(in.pointerPressedThisFrame());
  EXPECT_TRUE(in.pointerReleasedThisFrame());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), vec2(300, 300));
  EXPECT_EQ(in.frameEvents().size(), 3u);
}
