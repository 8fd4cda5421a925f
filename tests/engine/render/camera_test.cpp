/*
 * Checks the camera's conversions between screen pixels, viewport fractions and world points
 * against a table of worked positions, then the plane lookup and the choice of main camera. Each
 * table row runs as its own test: it sets up screen, camera and viewport, converts one screen
 * point to the world, and goes back through every space.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/ui_fixture.h"
#include "tests/support/test_world.h"

using namespace eng;
using namespace rt::test;

namespace {

struct CameraCase {
  const char* name;
  vec2 screenSize;
  vec3 cameraPos;
  float zRotation;  // degrees
  float ortho;
  Rect viewport;
  float aspect;
  vec3 screen;  // z: distance in front of the camera
  vec3 world;   // where that screen point lies
};

// Worked example, letterbox bottom-left: the band starts at 0.07 * 768 = 53.76 px and is 0.86 *
// 768 = 660.48 px high. The half width is 2 * 1024 / 660.48 = 3.10078 units, so the left edge lies
// at 3 - 3.10078 = -0.10078 and the bottom at -2 - 2 = -4.
const CameraCase kCases[] = {
    {"centre", {1920, 1080}, {0, 0, -10}, 0, 5, {0, 0, 1, 1}, 16.0f / 9, {960, 540, 10}, {0, 0, 0}},
    {"corner", {1920, 1080}, {0, 0, -10}, 0, 5, {0, 0, 1, 1}, 16.0f / 9, {0, 0, 10}, {-8.8889f, -5, 0}},
    {"far corner on the camera plane", {1920, 1080}, {0, 0, -10}, 0, 5, {0, 0, 1, 1}, 16.0f / 9, {1920, 1080, 0},
     {8.8889f, 5, -10}},
    {"moved camera", {1920, 1080}, {3, -2, -10}, 0, 2, {0, 0, 1, 1}, 16.0f / 9, {1440, 810, 10}, {4.7778f, -1, 0}},
    // 4:3 letterbox band: 0.86 of the height from 0.07 up.
    {"letterbox centre", {1024, 768}, {3, -2, -10}, 0, 2, {0, 0.07f, 1, 0.86f}, 1024.0f / 660.48f, {512, 384, 10},
     {3, -2, 0}},
    {"letterbox bottom-left", {1024, 768}, {3, -2, -10}, 0, 2, {0, 0.07f, 1, 0.86f}, 1024.0f / 660.48f,
     {0, 53.76f, 10}, {-0.10078f, -4, 0}},
    {"right half", {1920, 1080}, {1, 1, -10}, 0, 5, {0.5f, 0, 0.5f, 1}, 960.0f / 1080, {960, 0, 10},
     {1 - 4.4444f, -4, 0}},
    {"turned a quarter", {1920, 1080}, {0, 0, -10}, 90, 5, {0, 0, 1, 1}, 16.0f / 9, {1920, 540, 10}, {0, 8.8889f, 0}},
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, ScreenViewportAndWorldAgree) {
  const CameraCase& c = GetParam();
  TestWorld tw;
  tw->setScreenSize(c.screenSize);
  Camera& cam = addCamera(tw.world(), c.cameraPos, c.ortho);
  cam.transform().setLocalEulerAngles({0, 0, c.zRotation});
  cam.rect = c.viewport;

  // The aspect comes from the viewport's pixels, not the screen's: the right half of 1920x1080
  // gives 960 / 1080.
  EXPECT_NEAR(cam.aspect(), c.aspect, 1e-4f);
  expectNear(cam.ScreenToWorldPoint(c.screen), c.world);
  // Round trips through every space.
  expectNear(cam.WorldToScreenPoint(c.world), c.screen, 2e-2f);
  const vec3 v = cam.ScreenToViewportPoint(c.screen);
  expectNear(cam.ViewportToWorldPoint(v), c.world);
  expectNear(cam.WorldToViewportPoint(c.world), v);
  expectNear(cam.ViewportToScreenPoint(v), c.screen, 2e-2f);
  // Viewport (0,0) and (1,1) are the corners of the camera's own rectangle.
  const Rect px = cam.pixelRect();
  expectNear(cam.ViewportToScreenPoint({0, 0, 0}), {px.x, px.y, 0});
  expectNear(cam.ViewportToScreenPoint({1, 1, 0}), {px.xMax(), px.yMax(), 0});
  // The view is 2 * orthographicSize high whatever the viewport.
  const vec3 bottom = cam.ViewportToWorldPoint({0.5f, 0, 0}), top = cam.ViewportToWorldPoint({0.5f, 1, 0});
  EXPECT_NEAR(glm::length(top - bottom), 2 * c.ortho, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraConversions, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // Test names may not contain spaces or punctuation, so "moved camera"
                           // becomes "moved_camera". Names that differ only in such characters
                           // would collide.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(Camera, ScreenToPlaneMeetsZeroAndMainCameraNeedsTagActiveAndEnabled) {
  TestWorld tw;
  Camera& cam = addCamera(tw.world(), {2, 1, -10}, 5);
  expectNear(cam.ScreenToPlane({960, 540}, 0), {2, 1, 0});
  // The left screen edge is 5 * 16 / 9 = 8.8889 units from the camera's x of 2; the last argument
  // is the z of the plane that is hit.
  expectNear(cam.ScreenToPlane({0, 540}, 3), {2 - 8.8889f, 1, 3});

  EXPECT_EQ(tw->mainCamera(), &cam);
  cam.setEnabled(false);
  EXPECT_EQ(tw->mainCamera(), nullptr);
  // Enabled again before the tag changes, so the second null is due to the tag alone.
  cam.setEnabled(true);
  cam.gameObject().tag = "Untagged";
  EXPECT_EQ(tw->mainCamera(), nullptr);
}

}  // namespace
