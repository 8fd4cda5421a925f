#include <gtest/gtest.h>

#include "tests/engine/render/ui_fixture.h"
#include "tests/support/pointer.h"
#include "tests/support/test_world.h"

using namespace eng;
using namespace rt::test;

namespace {

// Notes where its object's UI rectangle is when it wakes.
class WhereAmI : public Script {
  RT_SCRIPT(WhereAmI)
 public:
  vec3 seen{-1.0f};
  void Awake() override { seen = gameObject().findComponent<RectTransform>()->worldCenter(); }
};

struct FitCase {
  vec2 screen;
  float match;
  float scale;       // expected screen pixels per canvas unit
  vec2 topRight;     // centre of a 200x100 element pinned 100,50 in from the top-right corner
  vec2 bottomLeft;   // centre of a 100x100 element at 50,30 from the bottom-left corner
};

// scale = 2^lerp(log2(w/1920), log2(h/1080), match)
const FitCase kFits[] = {
    {{1920, 1080}, 0, 1, {1720, 980}, {100, 80}},
    {{1280, 720}, 0, 2.0f / 3, {1146.667f, 653.333f}, {66.667f, 53.333f}},
    {{1024, 768}, 0.5f, 0.61584f, {900.832f, 706.416f}, {61.584f, 49.267f}},
    {{2400, 1080}, 1, 1, {2200, 980}, {100, 80}},
};

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

// Whatever the camera's position and size, canvas units land on the same screen pixels.
TEST_P(CanvasFit, AnchoredElementsLandOnTheirScreenPixels) {
  const FitCase& f = GetParam();
  TestWorld tw;
  tw->setScreenSize(f.screen);
  Camera& cam = addCamera(tw.world(), {5, 3, -10}, 4);
  Canvas& canvas = addCanvas(tw.world());
  canvas.matchWidthOrHeight = f.match;
  RectTransform& tr = addElement(tw.world(), canvas.gameObject(), "tr",
                                 {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-100, -50},
                                  .size = {200, 100}});
  RectTransform& bl = addElement(tw.world(), canvas.gameObject(), "bl",
                                 {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {50, 30}});
  RectTransform& full = addElement(tw.world(), canvas.gameObject(), "full",
                                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-100, -100}});
  tw.frames(1);

  EXPECT_NEAR(canvas.scaleFactor(), f.scale, 1e-4f);
  expectNear(screenPointOf(tw.world(), tr.gameObject()), f.topRight, 0.01f);
  expectNear(screenPointOf(tw.world(), bl.gameObject()), f.bottomLeft, 0.01f);
  // A stretched element keeps its inset: 50 canvas units on each side.
  const auto c = full.GetWorldCorners();
  expectNear(vec2(cam.WorldToScreenPoint(c[0])), vec2(50 * f.scale), 0.01f);
  expectNear(vec2(cam.WorldToScreenPoint(c[2])), f.screen - vec2(50 * f.scale), 0.01f);
  // Elements are on the canvas plane, planeDistance in front of the camera.
  EXPECT_NEAR(tr.worldCenter().z, 0, 1e-4f);
  EXPECT_EQ(tr.anchoredPosition(), vec2(-100, -50));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasFit, ::testing::ValuesIn(kFits));

TEST(Canvas, WithoutCameraScreenPixelsAreWorldUnits) {
  TestWorld tw;
  tw->setScreenSize({960, 540});
  Canvas& canvas = addCanvas(tw.world());
  RectTransform& e = addElement(tw.world(), canvas.gameObject(), "e",
                                {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {100, 100}});
  tw->events().layout();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
  expectNear(e.worldCenter(), {960 - 25, 25, 0});
}

TEST(RectTransform, KeepsItsAnchorWhenTheScreenChangesShape) {
  TestWorld tw;
  addCamera(tw.world());
  Canvas& canvas = addCanvas(tw.world());
  canvas.matchWidthOrHeight = 1;  // height decides: a wider screen shows more canvas units
  RectTransform& e = addElement(tw.world(), canvas.gameObject(), "e",
                                {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {100, 100}});
  tw.frames(1);
  expectNear(screenPointOf(tw.world(), e.gameObject()), {1870, 1030});
  tw->setScreenSize({2400, 1080});
  tw.frames(1);
  expectNear(screenPointOf(tw.world(), e.gameObject()), {2350, 1030});
  EXPECT_EQ(e.anchoredPosition(), vec2(0, 0));
}

TEST(RectTransform, StretchedChildrenFollowAResizedParent) {
  TestWorld tw;
  Canvas& canvas = addCanvas(tw.world());
  RectTransform& panel = addElement(tw.world(), canvas.gameObject(), "panel", {.size = {400, 200}});
  RectTransform& fill = addElement(tw.world(), panel.gameObject(), "fill",
                                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}});
  RectTransform& corner = addElement(tw.world(), panel.gameObject(), "corner",
                                     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-10, -10}});
  EXPECT_EQ(fill.rect().size(), vec2(380, 180));
  expectNear(corner.transform().localPosition, {190, 90, 0});
  panel.setSizeDelta({600, 300});  // applies to the children at once
  EXPECT_EQ(fill.rect().size(), vec2(580, 280));
  expectNear(corner.transform().localPosition, {290, 140, 0});
  EXPECT_EQ(corner.anchoredPosition(), vec2(-10, -10));
  panel.setPivot({0, 0});  // the panel's rectangle now extends up and right of its position
  expectNear(corner.transform().localPosition, {590, 290, 0});
}

// Moving the transform moves the element: a tween to a world point, or a re-parent that
// keeps the world position, survives the next layout.
TEST(RectTransform, TransformMovesAreKeptByTheLayout) {
  TestWorld tw;
  addCamera(tw.world());
  Canvas& canvas = addCanvas(tw.world());
  RectTransform& a = addElement(tw.world(), canvas.gameObject(), "a", {.position = {100, 0}});
  RectTransform& holder = addElement(tw.world(), canvas.gameObject(), "holder",
                                     {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {300, 200}});
  tw.frames(1);

  a.transform().setPosition({2, 1, 0});  // a world point
  tw.frames(1);
  expectNear(a.transform().position(), {2, 1, 0});
  expectNear(a.anchoredPosition(), {2 * 108, 108});  // 1080 px / 10 world units, scale 1

  const vec3 before = a.transform().position();
  a.transform().setParent(&holder.transform(), true);
  tw.frames(1);
  expectNear(a.transform().position(), before);
  // The anchored position is now measured in the holder: its corner lies at
  // (300 - 960, 200 - 540) from the canvas centre, its centre 50 further.
  expectNear(a.anchoredPosition(), vec2(216, 108) - vec2(300 - 960, 200 - 540) - vec2(50, 50));
}

TEST(RectTransform, CopiesKeepTheirAnchoredPosition) {
  TestWorld tw;
  Canvas& canvas = addCanvas(tw.world());
  RectTransform& panel = addElement(tw.world(), canvas.gameObject(), "panel", {.size = {400, 200}});
  addElement(tw.world(), panel.gameObject(), "child",
             {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-10, -10}});
  GameObject& copy = tw->instantiate(panel.gameObject(), &canvas.transform());
  auto& copyRt = *copy.GetComponent<RectTransform>();
  auto& copyChild = *copy.childNamed("child")->GetComponent<RectTransform>();
  copyRt.setSizeDelta({200, 100});
  tw->events().layout();
  EXPECT_EQ(copyChild.anchoredPosition(), vec2(-10, -10));
  expectNear(copyChild.transform().localPosition, {90, 40, 0});
}

// A scene's canvases are fitted once it is built, before its scripts wake.
TEST(Canvas, IsFittedBeforeTheScenesScriptsWake) {
  TestWorld tw;
  tw->setBuildList({{0, "Menu", [](World& w) {
                       addCamera(w, {4, 2, -10}, 5);
                       Canvas& c = addCanvas(w);
                       RectTransform& e = addElement(w, c.gameObject(), "e",
                                                     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}});
                       e.gameObject().AddComponent<WhereAmI>();
                     }}});
  ASSERT_TRUE(tw->loadSceneNow(0));
  // Top-right corner of the view, 50 canvas units (50 / 108 world units) in from each side.
  expectNear(tw->find("e")->findComponent<WhereAmI>()->seen, {4 + 8.8889f - 0.46296f, 2 + 5 - 0.46296f, 0});
}

}  // namespace
