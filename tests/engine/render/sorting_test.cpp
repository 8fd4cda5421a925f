/*
 * Checks what decides which drawable lies on top, what space sprites and box colliders cover, and
 * what a scene load does to the sky. Layer names become ranks, and drawOrder sorts a world's
 * drawables by rank, then by order, then by creation. Sprite bounds and collider hits both follow
 * the transform of their object, so those tests set position, rotation and scale and compare with
 * figures worked out by hand. Each test that needs a world builds its own, while the layer names
 * are looked up statically and must include Default, Work and Drag.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "tests/engine/render/ui_fixture.h"
#include "tests/support/test_world.h"

using namespace eng;
using namespace rt::test;

namespace {

TEST(SortingLayers, ProjectOrderAndUnknownNames) {
  // The lines below dereference these results, so a missing layer has to end the test here.
  ASSERT_TRUE(SortingLayers::idOf("Default") && SortingLayers::idOf("Work") && SortingLayers::idOf("Drag"));
  EXPECT_LT(*SortingLayers::idOf("Default"), *SortingLayers::idOf("Work"));
  EXPECT_LT(*SortingLayers::idOf("Work"), *SortingLayers::idOf("Drag"));
  EXPECT_FALSE(SortingLayers::idOf("NoSuchLayer"));
  // An unknown layer falls back to the rank of Default; the draw order test relies on this for
  // "unknown3".
  EXPECT_EQ(SortingLayers::rankOf("NoSuchLayer"), SortingLayers::rankOf("Default"));
  EXPECT_EQ(SortingLayers::nameOf(*SortingLayers::idOf("Drag")), "Drag");
}

TEST(DrawOrder, LayerThenOrderThenCreation) {
  TestWorld tw;
  struct Case {
    const char* name;
    const char* layer;
    int order;
  };
  // Creation order differs from the expected order on purpose. defA and defB tie on layer and
  // order, so only creation separates them, and "hidden" and "off" would come last if they were
  // drawn at all.
  const Case cases[] = {{"drag0", "Drag", 0}, {"work5", "Work", 5}, {"def2", "Default", 2},
                        {"work-1", "Work", -1}, {"defA", "Default", 0}, {"defB", "Default", 0},
                        {"unknown3", "Nope", 3}, {"hidden", "Drag", 9}, {"off", "Drag", 9}};
  for (const Case& s : cases) {
    GameObject& o = tw->createObject(s.name);
    auto& r = o.AddComponent<SpriteRenderer>(Sprite::ofSize(s.name, {1, 1}));
    r.sortingLayerName = s.layer;
    r.sortingOrder = s.order;
  }
  tw->find("hidden")->SetActive(false);
  tw->find("off")->findComponent<SpriteRenderer>()->setEnabled(false);
  // The quad is created last, so it can come first only if its layer ranks below Default; ranked
  // as Default it would follow defB.
  GameObject& quad = tw->createObject("quad");
  quad.AddComponent<MeshRenderer>().sortingLayerName = "Background";

  std::vector<std::string> names;
  for (Drawable* d : drawOrder(tw.world())) names.push_back(d->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"quad", "defA", "defB", "def2", "unknown3", "work-1", "work5", "drag0"}));
}

TEST(SpriteRenderer, BoundsFollowSizePivotFlipAndScale) {
  TestWorld tw;
  GameObject& o = tw->createObject("s");
  o.transform.setLocalPosition({10, 5, 2});
  o.transform.setLocalScale({2, 3, 1});
  // 200 x 100 pixels at 100 per unit make 2 x 1 units, and the scale makes that 4 x 3. With the
  // pivot in the lower left corner the box runs from (10, 5) to (14, 8).
  auto& r = o.AddComponent<SpriteRenderer>(Sprite::fromPixels("s", {200, 100}, 100, {0, 0}));
  Bounds b = r.bounds();
  expectNear(b.min(), {10, 5, 2});
  expectNear(b.max(), {14, 8, 2});
  r.flipX = true;  // mirrored about the pivot
  b = r.bounds();
  expectNear(b.min(), {6, 5, 2});
  expectNear(b.max(), {10, 8, 2});
  // A quarter turn swaps the sides of the 4 x 3 box, so the bounds become 3 wide and 4 high.
  o.transform.setLocalEulerAngles({0, 0, 90});
  b = r.bounds();
  expectNear(b.size, {3, 4, 0});

  r.color = {1, 0.5f, 1, 1};
  // The drawn colour is the product of both colours, channel by channel: red 1 * 0.5, green 0.5 *
  // 1, alpha 1 * 0.5.
  r.material.color = {0.5f, 1, 1, 0.5f};
  EXPECT_EQ(r.drawColor(), (Color{0.5f, 0.5f, 1, 0.5f}));
}

struct ColliderCase {
  const char* what;
  vec3 pos;
  float zRotation;
  vec3 scale;
  vec2 size, offset;
  vec2 point;
  bool inside;
};

// In "offset box" the centre is (1 + 3, 1 + 0), so the box covers x 3 to 5 and y 0 to 2. The
// "scaled" rows have a z scale of 0, for which a full 3D matrix has no inverse, so the point test
// must manage without one.
const ColliderCase kColliders[] = {
    {"centre", {0, 0, 0}, 0, {1, 1, 1}, {2, 2}, {0, 0}, {0, 0}, true},
    {"edge counts", {0, 0, 0}, 0, {1, 1, 1}, {2, 2}, {0, 0}, {1, 1}, true},
    {"just outside", {0, 0, 0}, 0, {1, 1, 1}, {2, 2}, {0, 0}, {1.01f, 0}, false},
    {"offset box", {1, 1, 0}, 0, {1, 1, 1}, {2, 2}, {3, 0}, {4.5f, 1.5f}, true},
    {"scaled", {0, 0, 5}, 0, {3, 1, 0}, {2, 2}, {0, 0}, {2.9f, 0.9f}, true},
    {"scaled, past its height", {0, 0, 5}, 0, {3, 1, 0}, {2, 2}, {0, 0}, {0, 1.1f}, false},
    {"turned: the long side stands up", {0, 0, 0}, 90, {1, 1, 1}, {4, 1}, {0, 0}, {0, 1.9f}, true},
    {"turned: not along x any more", {0, 0, 0}, 90, {1, 1, 1}, {4, 1}, {0, 0}, {1.9f, 0}, false},
};

class BoxColliderPoints : public ::testing::TestWithParam<ColliderCase> {};

TEST_P(BoxColliderPoints, OverlapPointTestsTheShapeAsItLies) {
  const ColliderCase& c = GetParam();
  TestWorld tw;
  GameObject& o = tw->createObject("box");
  o.transform.setLocalPosition(c.pos);
  o.transform.setLocalEulerAngles({0, 0, c.zRotation});
  o.transform.setLocalScale(c.scale);
  auto& box = o.AddComponent<BoxCollider2D>(c.size, c.offset);
  EXPECT_EQ(box.OverlapPoint(c.point), c.inside) << c.what;
  // The bounds hold every point of the shape.
  if (c.inside) {
    // Checked one way only: the bounds of a turned box may also cover points outside its shape.
    EXPECT_TRUE(box.bounds().Contains2D(c.point)) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BoxColliderPoints, ::testing::ValuesIn(kColliders));

TEST(BoxCollider2D, DisabledOrInactiveContainsNothing) {
  TestWorld tw;
  GameObject& o = tw->createObject("box");
  auto& box = o.AddComponent<BoxCollider2D>(vec2(2, 2));
  expectNear(box.bounds().center, {0, 0, 0});
  EXPECT_TRUE(box.bounds().Contains({0, 0, 0}));
  box.setEnabled(false);
  EXPECT_FALSE(box.OverlapPoint({0, 0}));
  EXPECT_FALSE(box.bounds().Contains({0, 0, 0}));  // not even its own centre
  // Enabled again so that the inactive object alone explains the results below.
  box.setEnabled(true);
  o.SetActive(false);
  EXPECT_FALSE(box.OverlapPoint({0, 0}));
  EXPECT_FALSE(box.bounds().Contains2D({0, 0}));
}

TEST(RenderSettings, TheSkyIsResetWhenASceneLoads) {
  TestWorld tw;
  Material sky;
  sky.name = "sunset";
  sky.color = {1, 0.5f, 0.2f, 1};
  // Scene B has no setup function, so a sky found after it loads could only be left over from A.
  tw->setBuildList({{0, "A", [&](World& w) { w.renderSettings().skybox = sky; }}, {1, "B", nullptr}});
  ASSERT_TRUE(tw->loadSceneNow(0));
  ASSERT_TRUE(tw->renderSettings().skybox);
  EXPECT_EQ(tw->renderSettings().skybox->name, "sunset");
  // Unlike loadSceneNow, this load is carried out by the frame that follows.
  tw->loadScene(1);
  tw.frames(1);
  EXPECT_FALSE(tw->renderSettings().skybox);
}

}  // namespace
