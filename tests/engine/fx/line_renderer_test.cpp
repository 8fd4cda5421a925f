// Line renderers: their points in world or local space, widths along the line, and indices.
#include <gtest/gtest.h>

#include "engine/fx/line_renderer.h"
#include "tests/support/test_world.h"

using namespace eng;
using namespace rt::test;

namespace {

// Resizes a three-point line, reads its widths and points back, and then tries indices outside it.
// Width runs evenly from start to end by point index, so the middle of three points gets half of
// 0.4.
TEST(LineRenderer, PointsAndWidthsAlongTheLine) {
  TestWorld tw;
  GameObject& o = tw->createObject("Rope");
  o.transform.setLocalPosition({10, 0, 0});
  o.transform.setLocalScale({2, 2, 1});
  LineRenderer& l = o.AddComponent<LineRenderer>();
  l.setPositionCount(3);
  EXPECT_EQ(l.positionCount(), 3);
  EXPECT_EQ(l.GetPosition(2), vec3(0.0f)) << "new points at the origin";
  l.SetPosition(0, {0, 0, 0});
  l.SetPosition(1, {1, 1, 0});
  l.SetPosition(2, {2, 0, 0});
  l.startWidth = 0.4f;
  l.endWidth = 0.0f;
  EXPECT_FLOAT_EQ(l.widthAt(0), 0.4f);
  EXPECT_FLOAT_EQ(l.widthAt(1), 0.2f);
  EXPECT_FLOAT_EQ(l.widthAt(2), 0.0f);

  l.useWorldSpace = true;
  EXPECT_EQ(l.worldPoint(1), vec3(1, 1, 0));
  l.useWorldSpace = false;
  // Scale first, then position: (1, 1) doubled is (2, 2), and adding 10 to x gives (12, 2).
  EXPECT_EQ(l.worldPoint(1), vec3(12, 2, 0)) << "through the object's transform";

  l.setPositionCount(2);
  EXPECT_EQ(l.positions, (std::vector<vec3>{{0, 0, 0}, {1, 1, 0}})) << "fewer drops the last";
}

TEST(LineRenderer, AnIndexOutsideTheLineThrowsTheListError) {
  TestWorld tw;
  LineRenderer& l = tw->createObject("Rope").AddComponent<LineRenderer>();
  l.setPositionCount(2);
  // The first index past the end, equal to the count, is already refused.
  EXPECT_THROW(l.SetPosition(2, {}), IndexOutOfRange);
  EXPECT_THROW(l.SetPosition(-1, {}), IndexOutOfRange);
  EXPECT_THROW((void)l.GetPosition(5), IndexOutOfRange);
}

}  // namespace
