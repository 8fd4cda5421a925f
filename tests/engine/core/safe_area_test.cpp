/*
 * Checks that the safe area is the whole screen until one is set, and again after a reset.
 */
#include <gtest/gtest.h>

#include "engine/world/world.h"
#include "engine/render/geometry.h"

using eng::Rect;

TEST(SafeArea, IsTheWholeScreenUntilThePlatformSetsOne) {
  eng::World w;
  EXPECT_EQ(w.safeArea(), Rect(0, 0, 1920, 1080));
  w.setScreenSize({800, 600});
  EXPECT_EQ(w.safeArea(), Rect(0, 0, 800, 600)) << "follows the screen while unset";

  w.setSafeArea({40, 0, 720, 580});
  w.setScreenSize({1024, 768});
  EXPECT_EQ(w.safeArea(), Rect(40, 0, 720, 580)) << "a set area stays until it is set again";

  w.resetSafeArea();
  // A reset goes back to the current screen size.
  EXPECT_EQ(w.safeArea(), Rect(0, 0, 1024, 768));
}
