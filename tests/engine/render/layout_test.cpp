#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/render/ui_fixture.h"
#include "tests/support/test_world.h"

using namespace eng;
using namespace rt::test;

namespace {

// Where an element's anchor reference lies in its parent's space, worked out from the public
// rectangles: the point of the parent rectangle at the anchors' fractions for the pivot.
vec2 anchorReference(const RectTransform& rt) {
  const Rect p = rt.parentRect();
  const vec2 anchor = rt.anchorMin() + (rt.anchorMax() - rt.anchorMin()) * rt.pivot();
  return p.min() + p.size() * anchor;
}

// A canvas with panels two deep, an element outside any canvas, and a plain root holding a
// canvas of its own.
struct Scene {
  TestWorld tw;
  Camera* cam = nullptr;
  Canvas* canvas = nullptr;
  GameObject* panelA = nullptr;  // stretched over the canvas, 100 in from each side
  GameObject* panelB = nullptr;  // 600 x 400 in the middle
  GameObject* elem = nullptr;    // stretched over panelA, 20 in from each side
  GameObject* holder = nullptr;  // a plain root holding the canvas "Inner"
  GameObject* loose = nullptr;   // a plain root holding a UI element, under no canvas

  Scene() {
    World& w = tw.world();
    cam = &addCamera(w);
    canvas = &addCanvas(w);
    panelA = &addElement(w, canvas->gameObject(), "panelA",
                         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0}, .size = {-200, -200}})
                  .gameObject();
    panelB = &addElement(w, canvas->gameObject(), "panelB", {.size = {600, 400}}).gameObject();
    elem = &addElement(w, *panelA, "elem", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -40}}).gameObject();
    addElement(w, *elem, "corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}});
    addElement(w, canvas->gameObject(), "pinned", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .position = {-100, 100}});
    holder = &w.createObject("holder");
    Canvas& inner = addCanvas(w, "Inner");
    inner.transform().setParent(&holder->transform, false);
    addElement(w, inner.gameObject(), "innerCorner",
               {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-5, -5}});
    loose = &w.createObject("loose");
    addElement(w, *loose, "looseCorner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-5, -5}});
  }
  World& world() { return tw.world(); }
  std::vector<RectTransform*> elements() { return world().findObjectsOfType<RectTransform>(true); }
  uint64_t walks() { return world().events().uiLayout().walks(); }
};

struct Change {
  const char* name;
  std::function<void(Scene&)> prepare;  // before the snapshot of anchored positions
  std::function<void(Scene&)> change;
  const char* reparented = "";  // this element's anchored position is taken anew
};

const Change kChanges[] = {
    {"ScreenSize", {}, [](Scene& s) { s.world().setScreenSize({2400, 1080}); }},
    {"ReferenceResolution", {}, [](Scene& s) { s.canvas->referenceResolution = {1280, 720}; }},
    {"CameraViewport", {}, [](Scene& s) { s.cam->rect = {0, 0, 0.5f, 1}; }},
    {"MatchWidthOrHeight", {}, [](Scene& s) {
       s.world().setScreenSize({1000, 1000});
       s.canvas->matchWidthOrHeight = 1;
     }},
    // A stretched element moved into a panel of another size: its children follow its
    // new rectangle.
    {"ElementReparented", {}, [](Scene& s) { s.elem->transform.setParent(&s.panelB->transform, false); }, "elem"},
    // A plain object moved under a canvas: the canvas it holds is no longer a root canvas,
    // so its element is placed in that canvas's own 100 x 100 rectangle.
    {"PlainHolderReparented", {}, [](Scene& s) { s.holder->transform.setParent(&s.panelB->transform, false); }},
    // The stretched element loses its rectangle: its child is now under a plain object.
    {"RectRemoved", {}, [](Scene& s) { s.world().destroy(*s.elem->findComponent<RectTransform>()); }},
    // The plain root becomes a canvas: its element is placed in the canvas area.
    {"CanvasAdded", {}, [](Scene& s) { s.loose->AddComponent<Canvas>(); }},
    // An element added without any setter is placed by the next layout, so a later change
    // of the screen moves it with its anchor.
    {"ElementAddedThenScreenSize",
     [](Scene& s) {
       GameObject& o = s.world().createObject("added", s.panelA);
       o.AddComponent<RectTransform>();
       o.transform.setLocalPosition({300, 200, 0});
     },
     [](Scene& s) { s.world().setScreenSize({1280, 1024}); }},
};

class LayoutChange : public ::testing::TestWithParam<Change> {};

// After each change every element keeps its anchored position (the reparented one takes its
// own from where it is) and its local position sits at its anchor reference plus that; a
// frame without any change lays out nothing.
TEST_P(LayoutChange, ElementsFollowTheirRectanglesAndIdleFramesWalkNothing) {
  const Change& c = GetParam();
  Scene s;
  s.tw.frames(1);
  if (c.prepare) {
    c.prepare(s);
    s.tw.frames(1);
  }
  std::map<const RectTransform*, vec2> before;
  for (const RectTransform* rt : s.elements()) before[rt] = rt->anchoredPosition();
  const uint64_t idle = s.walks();
  s.tw.frames(1);
  EXPECT_EQ(s.walks(), idle) << "a frame without changes walked the UI";

  c.change(s);
  s.tw.frames(2);  // a removed component leaves at the end of the first frame
  EXPECT_GT(s.walks(), idle) << "the change was not laid out";
  for (const RectTransform* rt : s.elements()) {
    const GameObject& o = rt->gameObject();
    if (Canvas* own = o.findComponent<Canvas>(); own && own->isRootCanvas()) continue;  // fitted, not placed
    SCOPED_TRACE(o.name);
    if (o.name != c.reparented) expectNear(rt->anchoredPosition(), before.at(rt));
    expectNear(vec2(rt->transform().localPosition), anchorReference(*rt) + rt->anchoredPosition());
  }
  const uint64_t after = s.walks();
  s.tw.frames(1);
  EXPECT_EQ(s.walks(), after);
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera moves every frame of a drive: the canvas goes with it, so its elements stay on
// the same screen pixels, without a walk over them.
TEST(Layout, AMovingCameraCarriesTheCanvasWithoutAWalk) {
  Scene s;
  s.tw.frames(1);
  const GameObject& pinned = *s.world().find("Canvas/pinned");
  const vec2 onScreen(s.cam->WorldToScreenPoint(pinned.findComponent<RectTransform>()->worldCenter()));
  const uint64_t walks = s.walks();
  for (int i = 0; i < 3; ++i) {
    { auto v = s.cam->transform().localPosition; v.x += 2.5f; s.cam->transform().setLocalPosition(v); }
    s.tw.frames(1);
    expectNear(vec2(s.cam->WorldToScreenPoint(pinned.findComponent<RectTransform>()->worldCenter())), onScreen);
  }
  EXPECT_EQ(s.walks(), walks);
  expectNear(onScreen, {1920 - 100, 100});
}

}  // namespace
