// The drawer's kept lists against a walk of the whole world: the drawables in drawing order
// as they come, go and change, what a view passes over, and the kept world matrices of
// transforms under moving parents.
#include <gtest/gtest.h>

#include <functional>

#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/ui/raycaster.h"
#include "tests/engine/render/ui_fixture.h"
#include "tests/support/test_world.h"

using namespace eng;
using namespace rt::test;

namespace {

// Names and not pointers, so a failure can be read. The layer is printed as it was set, even if no
// such layer exists, and a copy prints the same as its original.
std::vector<std::string> drawnNames(const std::vector<Drawable*>& ds) {
  std::vector<std::string> out;
  for (const Drawable* d : ds) out.push_back(d->gameObject().name + "." + d->sortingLayerName);
  return out;
}

std::vector<std::string> keptNames(World& w, const ViewBox* view = nullptr) {
  std::vector<Drawable*> out;
  w.drawList().drawables(view, out);
  return drawnNames(out);
}

SpriteRenderer& listSprite(World& w, const char* name, const char* layer, int order, GameObject* parent = nullptr) {
  GameObject& o = w.createObject(name, parent);
  // The drawable is added first and gets its layer and order afterwards, so the list has to notice
  // both.
  auto& r = o.AddComponent<SpriteRenderer>(Sprite::ofSize(name, {1, 1}));
  r.sortingLayerName = layer;
  r.sortingOrder = order;
  return r;
}

struct ListChange {
  const char* what;
  // Finds its objects by name, and each entry works on what the earlier ones left: the
  // MeshRenderer destroyed on its own is the one added to "a" before.
  std::function<void(World&)> apply;
};

// Each change is made to the same scene, one after another; after each the kept list must be
// what a walk over every object finds.
const ListChange kListChanges[] = {
    {"as built", [](World&) {}},
    {"disabled", [](World& w) { w.find("a")->findComponent<SpriteRenderer>()->setEnabled(false); }},
    {"enabled again", [](World& w) { w.findAny("a")->findComponent<SpriteRenderer>()->setEnabled(true); }},
    {"parent deactivated", [](World& w) { w.find("group")->SetActive(false); }},
    {"parent activated", [](World& w) { w.findAny("group")->SetActive(true); }},
    {"moved under an inactive object", [](World& w) { w.find("b")->transform.setParent(&w.findAny("shelf")->transform); }},
    {"moved back out", [](World& w) { w.findAny("b")->transform.setParent(nullptr); }},
    {"order changed", [](World& w) { w.find("c")->findComponent<SpriteRenderer>()->sortingOrder = -4; }},
    {"layer changed", [](World& w) { w.find("a")->findComponent<SpriteRenderer>()->sortingLayerName = "Drag"; }},
    {"unknown layer", [](World& w) { w.find("d")->findComponent<SpriteRenderer>()->sortingLayerName = "NoSuchLayer"; }},
    {"a second drawable on the oldest object",
     [](World& w) {
       // The newest drawable on the oldest object: among equals the object's age counts, so a list
       // that just appends would put it too late.
       auto& r = w.find("a")->AddComponent<MeshRenderer>();
       r.sortingLayerName = "Default";
     }},
    {"a copy", [](World& w) { w.instantiate(*w.find("group")); }},
    {"destroyed",
     [](World& w) {
       w.destroy(*w.find("c"));
       w.runFrames(1);
     }},
    {"a drawable destroyed on its own",
     [](World& w) {
       w.destroy(*w.find("a")->findComponent<MeshRenderer>());
       w.runFrames(1);
     }},
    {"a whole group destroyed",
     [](World& w) {
       // Two objects have this name by now, the first group and its copy. One goes with its
       // children, which leaves a single "d" and a single "e" at the end.
       w.destroy(*w.find("group"));
       w.runFrames(1);
     }},
};

TEST(DrawList, KeepsWhatAWalkOfEveryObjectFinds) {
  TestWorld tw;
  World& w = tw.world();
  listSprite(w, "a", "Default", 0);
  listSprite(w, "b", "Default", 0);
  listSprite(w, "c", "Work", 2);
  GameObject& group = w.createObject("group");
  listSprite(w, "d", "Default", 0, &group);
  listSprite(w, "e", "Background", 0, &group);
  GameObject& shelf = w.createObject("shelf");
  shelf.SetActive(false);
  // Its parent stays inactive through all the changes, so "f" is missing from the list expected at
  // the end.
  listSprite(w, "f", "Default", 0, &shelf);
  for (const ListChange& c : kListChanges) {
    c.apply(w);
    EXPECT_EQ(keptNames(w), drawnNames(drawOrder(w))) << c.what;
  }
  // The loop compares two computed orders with each other; this spells out the last one, so that
  // both being wrong in the same way would show.
  const std::vector<std::string> last = keptNames(w);
  EXPECT_EQ(last, (std::vector<std::string>{"e.Background", "b.Default", "d.NoSuchLayer", "a.Drag"}))
      << "the copies of the group's children keep their layers; an unknown layer draws as the default one, after "
         "the older object";
}

TEST(DrawList, SortsOnlyWhenADrawableComesOrItsOrderChanges) {
  TestWorld tw;
  World& w = tw.world();
  SpriteRenderer& a = listSprite(w, "a", "Default", 0);
  listSprite(w, "b", "Default", 1);
  // The first read settles the sorting that the two new drawables call for, so that the count
  // below starts from rest.
  keptNames(w);
  const int sorts = w.drawList().sorts();
  a.transform().setLocalPosition({3, 0, 0});
  a.setEnabled(false);
  a.setEnabled(true);
  keptNames(w);
  EXPECT_EQ(w.drawList().sorts(), sorts) << "moving and switching sort nothing";
  a.sortingOrder = 2;
  EXPECT_EQ(keptNames(w), (std::vector<std::string>{"b.Default", "a.Default"}));
  EXPECT_EQ(w.drawList().sorts(), sorts + 1);
}

TEST(DrawList, AViewPassesOverWhatLiesWhollyOutsideIt) {
  TestWorld tw;
  World& w = tw.world();
  const ViewBox view{{-5, -5}, {5, 5}};
  GameObject& far = w.createObject("far");
  far.transform.setLocalPosition({40, 0, 0});
  SpriteRenderer& inside = listSprite(w, "in", "Default", 0);
  SpriteRenderer& beyond = listSprite(w, "beyond", "Default", 0, &far);
  SpriteRenderer& edge = listSprite(w, "edge", "Default", 0);
  edge.transform().setLocalPosition({5.4f, 0, 0});  // its left half is in view
  GameObject& lineObj = w.createObject("line");
  auto& line = lineObj.AddComponent<LineRenderer>();
  line.SetPositions({{20, 0, 0}, {30, 0, 0}});
  GameObject& fxObj = w.createObject("fx");
  fxObj.transform.setLocalPosition({0, 30, 0});
  auto& ps = fxObj.AddComponent<ParticleSystem>();
  // No new particles, no speed and a long life: the three emitted below stay at the object, and
  // its place alone decides whether they are in view.
  ps.Stop(true);
  ps.main.startSpeed = 0;
  ps.main.startLifetime = 100;
  ps.main.startSize = 1;
  ps.Emit(3);
  EXPECT_EQ(keptNames(w, &view), (std::vector<std::string>{"in.Default", "edge.Default"}));

  far.transform.setLocalPosition({1, 0, 0});  // the parent moves: its child comes in
  line.SetPosition(0, {4.5f, 0, 0});            // the line reaches in
  fxObj.transform.setLocalPosition({0, 5.2f, 0});  // particles move with their object
  EXPECT_EQ(keptNames(w, &view),
            (std::vector<std::string>{"in.Default", "beyond.Default", "edge.Default", "line.Default", "fx.Default"}));

  inside.transform().setLocalPosition({-9, 0, 0});
  EXPECT_EQ(keptNames(w, &view),
            (std::vector<std::string>{"beyond.Default", "edge.Default", "line.Default", "fx.Default"}));
  // Ten wide around x = -9 spans -14 to -4, which passes the view's edge at -5.
  inside.sprite = Sprite::ofSize("wide", {10, 1});  // reaches in again by its size alone
  // At x = 1 with no width at all: an overlap test that drops empty boxes would lose it.
  beyond.transform().setLocalScale({0, 1, 1});      // squashed to a line, still in view
  ps.Clear();                                       // nothing left to draw
  EXPECT_EQ(keptNames(w, &view), (std::vector<std::string>{"in.Default", "beyond.Default", "edge.Default", "line.Default"}));
  EXPECT_EQ(keptNames(w), drawnNames(drawOrder(w))) << "without a view, everything that takes part";
}

TEST(DrawList, CanvasesAndTheMainCameraAsAWalkFindsThem) {
  TestWorld tw;
  World& w = tw.world();
  Camera& first = addCamera(w);
  Camera& second = addCamera(w);
  // Of the two, the camera made first wins. The enabled flag, the active object and the tag can
  // each take a camera out, and with none left the answer is null.
  EXPECT_EQ(Camera::main(w), &first);
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(w), &second);
  first.setEnabled(true);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(w), &second);
  second.gameObject().tag = "Untagged";
  EXPECT_EQ(Camera::main(w), nullptr);
  first.gameObject().SetActive(true);

  auto canvas = [&](const char* name, int order, GameObject* parent = nullptr) -> Canvas& {
    GameObject& o = w.createObject(name, parent);
    o.AddComponent<RectTransform>();
    auto& c = o.AddComponent<Canvas>();
    c.sortingOrder = order;
    return c;
  };
  GameObject& holder = w.createObject("holder");
  canvas("top", 5);
  Canvas& inner = canvas("inner", 9, &holder);
  canvas("nested", 20, &inner.gameObject());  // a part of "inner"
  canvas("low", 0);
  Canvas& off = canvas("off", 1);
  // Used again for each check, so canvases() has to replace what it holds and not add to it.
  std::vector<Canvas*> got;
  auto same = [&](const char* what) {
    w.drawList().canvases(got);
    EXPECT_EQ(got, ui::canvasesInOrder(w)) << what;
  };
  same("as made");
  off.setEnabled(false);
  same("one disabled");
  holder.transform.setSiblingIndex(0);
  // Now level with "low" at 0, so only the place in the hierarchy can order the two.
  inner.sortingOrder = 0;
  same("equal orders in hierarchy order");
  w.destroy(inner.gameObject());
  w.runFrames(1);
  same("one destroyed with the one below it");
}

// A transform's world matrix, multiplied out up the chain as it is computed on demand.
mat4 chainProduct(const Transform& t) {
  // Parents multiply from the left, nearest first: top * (mid * leaf). Floating-point products
  // depend on this grouping, and the test asks for exact equality, so the kept matrix has to agree
  // with it to the last bit.
  mat4 m = t.localMatrix();
  for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

TEST(KeptWorldMatrix, FollowsEveryTransformAboveAndTheHierarchy) {
  TestWorld tw;
  World& w = tw.world();
  GameObject& top = w.createObject("top");
  GameObject& mid = w.createObject("mid", &top);
  GameObject& leaf = w.createObject("leaf", &mid);
  GameObject& other = w.createObject("other");
  other.transform.setLocalPosition({0, 7, 0});
  leaf.transform.setLocalPosition({1, 2, 0});
  mid.transform.setLocalEulerAngles({0, 0, 30});
  const Transform& t = leaf.transform;
  struct Step {
    const char* what;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"read once", [] {}},
      {"the top moves", [&] { top.transform.setLocalPosition({5, -3, 1}); }},
      {"the middle scales", [&] { mid.transform.setLocalScale({2, 0.5f, 1}); }},
      {"the top turns", [&] { top.transform.setLocalEulerAngles({0, 0, -70}); }},
      {"moved under another keeping its place", [&] { leaf.transform.setParent(&other.transform); }},
      {"the new parent moves", [&] { other.transform.setLocalPosition({-4, 0, 0}); }},
      {"moved back, local values kept", [&] { leaf.transform.setParent(&mid.transform, false); }},
      {"the old parent moves after it", [&] { other.transform.setLocalPosition({9, 9, 0}); }},
  };
  // The steps build on each other. Reading leaf and mid before each one puts their matrices in
  // store, so a change that fails to mark them out of date shows as a stale result.
  for (const Step& s : steps) {
    (void)t.localToWorld();  // kept from here
    (void)mid.transform.localToWorld();
    // Read after the matrix, so that bringing it up to date is not counted as part of the step.
    const uint32_t version = t.worldVersion();
    s.apply();
    // Worked out from the local matrices up the chain, without the kept world matrix it is
    // compared with.
    const mat4 fresh = chainProduct(t);
    EXPECT_EQ(t.localToWorld(), fresh) << s.what << ": the very same matrix";
    // Tied to the labels above: renaming one of these two changes what is expected. The re-parent
    // that keeps its place still counts as a move: the version must change although the leaf stays
    // where it was.
    const bool moved = std::string(s.what) != "read once" && std::string(s.what) != "the old parent moves after it";
    EXPECT_EQ(t.worldVersion() != version, moved) << s.what;
  }
  GameObject& copy = w.instantiate(mid, &other.transform);
  const Transform& copiedLeaf = copy.transform.child(0);
  EXPECT_EQ(copiedLeaf.localToWorld(), chainProduct(copiedLeaf)) << "a copy under a moved parent";
  // Two levels above the copied leaf, whose matrix was read just before, so the change has to pass
  // through the copied mid.
  other.transform.setLocalPosition({1, 1, 1});
  EXPECT_EQ(copiedLeaf.localToWorld(), chainProduct(copiedLeaf)) << "and when that parent moves";
}

}  // namespace
