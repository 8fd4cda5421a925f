// What the drawer keeps between frames (its lists of drawables, their order and world boxes,
// the transforms' world matrices) never shows a stale picture: whatever changes mid-scene is
// drawn so on the next frame, and what the camera passed over comes back when it arrives.
#include <gtest/gtest.h>

#include <functional>

#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/backend/sdl/draw_fixture.h"
#include "tests/engine/render/ui_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// 10 world units high on a 180-pixel screen: 18 pixels a unit; x from about -8.9 to 8.9.
class KeptDraw : public DrawTest {
 protected:
  KeptDraw() {
    solidPicture("red", "#ff0000");
    solidPicture("blue", "#0000ff");
    cam = &addCamera(world());
    cam->backgroundColor = Color::black();
  }
  SpriteRenderer& square(const char* name, const char* picture, vec3 pos, GameObject* parent = nullptr) {
    GameObject& o = world().createObject(name, parent);
    o.transform.setLocalPosition(pos);
    return o.AddComponent<SpriteRenderer>(Sprite::ofSize(picture, {2, 2}));
  }
  Camera* cam = nullptr;
};

// One change made between two drawn frames. The rows share one scene, so `change` gets what they
// act on: the world, the red sprite and its parent.
struct MidScene {
  const char* label;
  // Done after a drawn frame; then `drawn` tells whether the red square shows on the next.
  std::function<void(World&, SpriteRenderer& red, GameObject& holder)> change;
  bool drawn;
};
void PrintTo(const MidScene& c, std::ostream* os) { *os << c.label; }

class KeptDrawMidScene : public KeptDraw, public ::testing::WithParamInterface<MidScene> {};

TEST_P(KeptDrawMidScene, TheNextFrameShowsTheChange) {
  const MidScene& c = GetParam();
  GameObject& holder = world().createObject("holder");
  holder.transform.setLocalPosition({3, 0, 0});
  SpriteRenderer& red = square("red", "red", {0, 0, 0}, &holder);  // at (3, 0)
  // Inactive from the start and present in every row; the rows that move the sprite under it look
  // it up by name.
  GameObject& shelf = world().createObject("shelf");
  shelf.SetActive(false);
  // A frame is drawn before the change so that the drawer has its lists and matrices filled. The
  // assertion after it matters for the rows expecting black, which would otherwise pass with
  // nothing ever drawn.
  frames();
  ASSERT_TRUE(looksLike(atWorld({3, 0, 0}), kRed));
  c.change(world(), red, holder);
  frames();
  EXPECT_TRUE(looksLike(atWorld({3, 0, 0}), c.drawn ? kRed : kBlack));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptDrawMidScene,
    ::testing::Values(
        MidScene{"Disabled", [](World&, SpriteRenderer& r, GameObject&) { r.setEnabled(false); }, false},
        MidScene{"DisabledAndEnabledAgain",
                 [](World& w, SpriteRenderer& r, GameObject&) {
                   // The frame between the two switches lets the drawer see the sprite gone;
                   // without it they would cancel out unseen.
                   r.setEnabled(false);
                   w.runFrames(1);
                   r.setEnabled(true);
                 },
                 true},
        MidScene{"ParentDeactivated", [](World&, SpriteRenderer&, GameObject& h) { h.SetActive(false); }, false},
        // Destroying happens at the end of the frame: the next one no longer has it.
        MidScene{"Destroyed",
                 [](World& w, SpriteRenderer& r, GameObject&) {
                   w.destroy(r.gameObject());
                   w.runFrames(1);
                 },
                 false},
        MidScene{"DestroyedAlone",
                 [](World& w, SpriteRenderer& r, GameObject&) {
                   w.destroy(r);
                   w.runFrames(1);
                 },
                 false},
        MidScene{"MovedUnderAnInactiveObject",
                 [](World& w, SpriteRenderer& r, GameObject&) {
                   r.transform().setParent(&w.findAny("shelf")->transform);
                 },
                 false},
        MidScene{"MovedOutOfAnInactiveObject",
                 [](World& w, SpriteRenderer& r, GameObject&) {
                   r.transform().setParent(&w.findAny("shelf")->transform);
                   w.runFrames(1);
                   // Red is expected at (3, 0) again, so setParent has to keep the world position.
                   // Had the sprite kept its local (0, 0, 0), it would now lie at the origin and
                   // miss that point.
                   r.transform().setParent(nullptr);
                 },
                 true},
        MidScene{"ReplacedByACopy",
                 [](World& w, SpriteRenderer& r, GameObject&) {
                   // The copy is taken while the original still lives. After the frame the
                   // original is gone, so the red at (3, 0) is the copy's.
                   w.instantiate(r.gameObject());
                   w.destroy(r.gameObject());
                   w.runFrames(1);
                 },
                 true},
        MidScene{"ParentMovedAway",
                 [](World&, SpriteRenderer&, GameObject& h) { h.transform.setLocalPosition({-3, 0, 0}); }, false},
        MidScene{"SpriteTakenAway", [](World&, SpriteRenderer& r, GameObject&) { r.sprite = nullptr; }, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KeptDraw, AMovedParentMovesItsChildrensDrawing) {
  GameObject& top = world().createObject("top");
  GameObject& mid = world().createObject("mid", &top);
  square("leaf", "red", {1, 0, 0}, &mid);
  // Two levels up from the leaf, which lands at x = 31, far past the view's edge at 8.9. The
  // leaf's own transform is not touched again in this test.
  top.transform.setLocalPosition({30, 0, 0});
  frames();
  EXPECT_EQ(countPixels(kRed), 0) << "out of view with its grandparent";
  top.transform.setLocalPosition({0, 0, 0});
  frames();
  EXPECT_TRUE(looksLike(atWorld({1, 0, 0}), kRed)) << "brought into view with its grandparent";
  top.transform.setLocalPosition({-4, 2, 0});
  frames();
  EXPECT_TRUE(looksLike(atWorld({-3, 2, 0}), kRed)) << "moved with its grandparent";
  EXPECT_TRUE(looksLike(atWorld({1, 0, 0}), kBlack)) << "and gone from where it was";
  // A quarter turn takes the leaf's offset from (1, 0) to (0, 1), so it goes from (-3, 2) to (-4,
  // 3).
  mid.transform.setLocalEulerAngles({0, 0, 90});
  frames();
  EXPECT_TRUE(looksLike(atWorld({-4, 3, 0}), kRed)) << "turned about its parent";
}

TEST_F(KeptDraw, AChangedOrderOrLayerSortsAgain) {
  // Red covers x from -1 to 1 and blue from -0.5 to 1.5, so x = 0.2 lies in both and shows
  // whichever is on top.
  SpriteRenderer& red = square("red", "red", {0, 0, 0});
  SpriteRenderer& blue = square("blue", "blue", {0.5f, 0, 0});
  red.sortingOrder = 1;
  frames();
  EXPECT_TRUE(looksLike(atWorld({0.2f, 0, 0}), kRed)) << "higher order on top";
  blue.sortingOrder = 2;
  frames();
  EXPECT_TRUE(looksLike(atWorld({0.2f, 0, 0}), kBlue)) << "after blue's order rose";
  // The layer outweighs the order within it: red's order of 1 is still below blue's 2.
  red.sortingLayerName = "Work";
  frames();
  EXPECT_TRUE(looksLike(atWorld({0.2f, 0, 0}), kRed)) << "after red went to a later layer";
  red.sortingLayerName = "NoSuchLayer";  // draws as the default layer
  frames();
  EXPECT_TRUE(looksLike(atWorld({0.2f, 0, 0}), kBlue));
}

TEST_F(KeptDraw, TiesKeepTheOrderOfTheObjectsCreation) {
  // Given no sprite until a frame has been drawn, so its sprite has to be sorted in before one
  // already in the list.
  GameObject& older = world().createObject("older");
  square("younger", "blue", {0.5f, 0, 0});
  frames();
  // Added after the younger object's sprite, but on the older object: it draws first.
  older.AddComponent<SpriteRenderer>(Sprite::ofSize("red", {2, 2}));
  frames();
  EXPECT_TRUE(looksLike(atWorld({0.2f, 0, 0}), kBlue)) << "the younger object on top";
  SpriteRenderer& late = square("latest", "red", {1, 0, 0});
  frames();
  // At x = 0.7 the three squares overlap, and blue hides the older red, so red here can be the
  // latest alone.
  EXPECT_TRUE(looksLike(atWorld({0.7f, 0, 0}), kRed)) << "the latest object on top of both";
  late.setEnabled(false);
  frames();
  late.setEnabled(true);
  frames();
  EXPECT_TRUE(looksLike(atWorld({0.7f, 0, 0}), kRed)) << "switched off and on, it keeps its place";
}

TEST_F(KeptDraw, WhatWasOffScreenIsDrawnWhenTheCameraArrives) {
  square("far", "red", {30, 0, 0});
  GameObject& lineObj = world().createObject("line");
  auto& line = lineObj.AddComponent<LineRenderer>();
  line.SetPositions({{28, 3, 0}, {32, 3, 0}});
  line.startWidth = line.endWidth = 1;
  line.color = {0, 0, 1, 1};
  GameObject& fxObj = world().createObject("fx");
  fxObj.transform.setLocalPosition({30, -3, 0});
  auto& ps = fxObj.AddComponent<ParticleSystem>();
  ps.Stop(true);
  ps.main.startSpeed = 0;
  ps.main.startLifetime = 100;
  ps.main.startSize = 1.5f;
  ps.textureSheet.sprites = {Sprite::ofSize("blue", {1, 1})};
  ps.Emit(1);
  // Frames run with the three out of view first, so that the drawer has already passed over them
  // when the camera comes.
  frames(3);
  EXPECT_EQ(countPixels(kRed) + countPixels(kBlue), 0);
  // The view now spans x from about 20.1 to 37.9.
  cam->transform().setLocalPosition({29, 0, -10});
  frames();
  EXPECT_TRUE(looksLike(atWorld({30, 0, 0}), kRed)) << "the sprite";
  EXPECT_TRUE(looksLike(atWorld({29, 3, 0}), kBlue)) << "the line";
  EXPECT_TRUE(looksLike(atWorld({30, -3, 0}), kBlue)) << "the particle";
  // A sprite whose edge alone reaches into the view is drawn there.
  square("edge", "red", {29 + 8.9f + 0.9f, 2, 0});
  frames();
  // y = 2 is 36 pixels above the middle row at 90, and 319.5 is the middle of the last column.
  EXPECT_TRUE(looksLike(at({319.5f, 126}), kRed)) << "at the right edge of the screen";
}

}  // namespace
