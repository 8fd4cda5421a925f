/*
 * Checks that building a rope segment from one point fills both its positions.
 */
#include "game/scenery/RopeSegment.h"

#include <gtest/gtest.h>

TEST(RopeSegment, MadeFromAPointStartsAtRestThere) {
  const rt::RopeSegment s(eng::vec2(2.5f, -1));
  EXPECT_EQ(s.posNow, eng::vec2(2.5f, -1));
  EXPECT_EQ(s.posOld, eng::vec2(2.5f, -1));
}
