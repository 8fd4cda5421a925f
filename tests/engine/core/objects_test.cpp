/*
 * Checks how game objects are placed, found, removed and copied, by building small trees in a test
 * world and reading the results back. The transform tests go through local values, world values
 * and the parent links between them. The search tests compare names, paths, tags and walks with
 * lists kept by hand, in creation order. The last test copies a subtree whose scripts refer to
 * objects inside and outside it, and reads the shared journal to see when the copies wake.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

using namespace eng;
using rt::test::Journal;
using rt::test::Recorder;
using rt::test::TestWorld;

namespace {
// The comparison is per component and strict: every difference must be below eps, which leaves
// room for float rounding in the matrix and quaternion work.
void expectTransformNear(vec3 a, vec3 b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                      << b.y << "," << b.z;
}
}  // namespace

TEST(Transform, WorldValuesFollowTheParentChain) {
  TestWorld tw;
  GameObject& p = tw->createObject("p");
  GameObject& c = tw->createObject("c", &p);
  p.transform.setLocalPosition({10, 0, 0});
  p.transform.setLocalEulerAngles({0, 0, 90});
  p.transform.setLocalScale({2, 2, 1});
  c.transform.setLocalPosition({1, 0, 0});
  // The parent scales, then turns, then moves: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0)
  // and moves to (10, 2, 0).
  expectTransformNear(c.transform.position(), {10, 2, 0});
  // Setting a world position runs the chain backwards: the offset from the parent is (-10, 0, 0),
  // turned back by 90 degrees it is (0, 10, 0), and halved it is the local (0, 5, 0).
  c.transform.setPosition({0, 0, 0});
  expectTransformNear(c.transform.position(), {0, 0, 0});
  expectTransformNear(c.transform.localPosition, {0, 5, 0});
  expectTransformNear(c.transform.lossyScale(), {2, 2, 1});
  expectTransformNear(c.transform.eulerAngles(), {0, 0, 90}, 1e-3f);
}

TEST(Transform, ReparentingKeepsTheWorldPositionWhenAsked) {
  TestWorld tw;
  GameObject& a = tw->createObject("a");
  GameObject& b = tw->createObject("b");
  GameObject& c = tw->createObject("c");
  a.transform.setLocalPosition({5, 5, 0});
  b.transform.setLocalPosition({-3, 1, 0});
  b.transform.setLocalScale({2, 2, 2});
  c.transform.setParent(&a.transform);
  c.transform.setLocalPosition({1, 0, 0});
  // World position (6, 5, 0) and world scale 1 must survive, so the local values change: ((6 + 3)
  // / 2, (5 - 1) / 2) = (4.5, 2), with local scale 0.5.
  c.transform.setParent(&b.transform, true);
  expectTransformNear(c.transform.position(), {6, 5, 0});
  expectTransformNear(c.transform.lossyScale(), {1, 1, 1});
  // With false the local values stay and the world position changes, here to (5 + 4.5, 5 + 2) =
  // (9.5, 7).
  c.transform.setParent(&a.transform, false);
  expectTransformNear(c.transform.position(), a.transform.position() + c.transform.localPosition);
  EXPECT_EQ(&c.transform.parent()->gameObject(), &a);
  c.transform.setParent(nullptr);
  EXPECT_EQ(c.transform.parent(), nullptr);
  // An object that loses its parent joins the end of the root list, behind a and b.
  EXPECT_EQ(tw->rootIndexOf(c), 2);
  a.transform.setParent(&c.transform);
  c.transform.setParent(&a.transform);  // would make a cycle: refused
  EXPECT_EQ(c.transform.parent(), nullptr);
}

TEST(Transform, SiblingIndexAndChildrenByIndex) {
  TestWorld tw;
  GameObject& p = tw->createObject("p");
  GameObject& a = tw->createObject("a", &p);
  GameObject& b = tw->createObject("b", &p);
  GameObject& c = tw->createObject("c", &p);
  EXPECT_EQ(c.transform.siblingIndex(), 2);
  c.transform.setAsFirstSibling();
  EXPECT_EQ(&p.transform.child(0).gameObject(), &c);
  EXPECT_EQ(&p.transform.child(1).gameObject(), &a);
  // The order is c, a, b at this point. An index past the end is clamped to the last place, which
  // gives c, b, a.
  a.transform.setSiblingIndex(99);
  EXPECT_EQ(a.transform.siblingIndex(), 2);
  EXPECT_EQ(b.transform.siblingIndex(), 1);
  EXPECT_THROW(p.transform.child(3), IndexOutOfRange);
  EXPECT_THROW(p.transform.child(-1), IndexOutOfRange);
}

TEST(Transform, EulerAnglesRoundTrip) {
  const vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {0, 180, 0}, {0, 0, 270}, {30, 60, 90}, {10, 350, 5}, {0, 180, 30}};
  for (const vec3& e : cases) {
    const quat q = eulerToQuat(e);
    // Different angles can describe one rotation, so the rotations are compared and not the
    // angles. q and -q turn a vector alike, hence the absolute value of the dot product.
    const quat back = eulerToQuat(quatToEuler(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // A turn of 180 about y mirrors x.
  expectTransformNear(eulerToQuat({0, 180, 0}) * vec3(1, 0, 0), {-1, 0, 0});
}

TEST(Find, ByNameTagAndPathSeeActiveObjectsOnly) {
  TestWorld tw;
  GameObject& canvas = tw->createObject("Canvas");
  GameObject& panel = tw->createObject("Panel", &canvas);
  GameObject& button = tw->createObject("Play", &panel);
  button.tag = "Finish";
  GameObject& cam = tw->createObject("Camera");
  cam.tag = "MainCamera";
  EXPECT_EQ(tw->find("Play"), &button);
  EXPECT_EQ(tw->find("Canvas/Panel/Play"), &button);
  EXPECT_EQ(tw->find("Canvas/Play"), nullptr);
  EXPECT_EQ(tw->findWithTag("Finish"), &button);
  EXPECT_EQ(tw->findAllWithTag("MainCamera").size(), 1u);
  // Switching off the parent hides the button from find() and findWithTag() while its own flag
  // stays on; findAny() further down still reaches it.
  panel.SetActive(false);
  EXPECT_FALSE(button.activeInHierarchy());
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(tw->find("Play"), nullptr);
  EXPECT_EQ(tw->findWithTag("Finish"), nullptr);
  EXPECT_EQ(tw->findAny("Canvas/Panel/Play"), &button);
  EXPECT_EQ(button.path(), "Canvas/Panel/Play");
}

// Objects that go leave the rest in creation order for every search and walk, whichever go
// and in whatever order (the world's list closes up its gaps from time to time).
TEST(Find, ObjectsThatGoLeaveTheRestInCreationOrder) {
  struct Case {
    const char* label;
    std::function<bool(int)> goes;  // by creation number, of 40
  };
  const Case cases[] = {
      {"every other", [](int i) { return i % 2 == 1; }},
      {"the first thirty", [](int i) { return i < 30; }},
      {"the newest half", [](int i) { return i >= 20; }},
      {"all but the third", [](int i) { return i != 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestWorld tw;
    std::vector<GameObject*> made;
    for (int i = 0; i < 40; ++i) {
      GameObject& o = tw->createObject("O" + std::to_string(i));
      o.tag = i % 3 == 0 ? "Third" : "Untagged";
      o.AddComponent<Recorder>();
      made.push_back(&o);
    }
    // Filled in creation order, this is the reference for every search below. After the frame only
    // its pointers may be followed, since made still holds the addresses of destroyed objects.
    std::vector<GameObject*> kept;
    for (int i = 0; i < 40; ++i) {
      if (c.goes(i))
        tw->destroy(*made[static_cast<size_t>(i)]);
      else
        kept.push_back(made[static_cast<size_t>(i)]);
    }
    tw.frames(1);
    EXPECT_EQ(tw->objectCount(), kept.size());
    EXPECT_EQ(tw->allObjects(), kept);
    std::vector<GameObject*> walked;
    for (GameObject* o : tw->objects()) walked.push_back(o);
    EXPECT_EQ(walked, kept);
    std::vector<GameObject*> recorders;
    for (Recorder* r : tw->findObjectsOfType<Recorder>()) recorders.push_back(&r->gameObject());
    EXPECT_EQ(recorders, kept);
    std::vector<GameObject*> thirds;
    for (GameObject* o : kept)
      if (o->tag == "Third") thirds.push_back(o);
    EXPECT_EQ(tw->findAllWithTag("Third"), thirds);
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(tw->find("O" + std::to_string(i)) != nullptr, !c.goes(i)) << "O" << i;
    GameObject& late = tw->createObject("Late");
    kept.push_back(&late);
    EXPECT_EQ(tw->allObjects(), kept) << "a new object comes last";
  }
}

TEST(Instantiate, CopiesTheSubtreeAndRemapsReferencesInsideTheCopy) {
  Journal j;
  TestWorld tw;
  GameObject* outside = nullptr;
  GameObject* root = nullptr;
  tw.build([&](World& w) {
    outside = &w.createObject("outside");
    root = &w.createObject("prefab");
    root->transform.setLocalPosition({3, 4, 0});
    GameObject& child = w.createObject("child", root);
    auto& a = root->AddComponent<Recorder>();
    a.other = child.ref();  // points inside the tree
    a.journal = &j;
    auto& b = child.AddComponent<Recorder>();
    b.other = outside->ref();  // points outside
    b.journal = &j;
  });
  // Drops what the originals wrote while they were built, so the journal compared at the end holds
  // only entries made from here on.
  j.clear();
  GameObject& copy = tw->instantiate(*root);
  EXPECT_EQ(copy.name, "prefab(Clone)");
  expectTransformNear(copy.transform.position(), {3, 4, 0});
  ASSERT_EQ(copy.transform.childCount(), 1);
  GameObject& copyChild = copy.transform.child(0).gameObject();
  EXPECT_EQ(copy.GetComponent<Recorder>()->other.get(), &copyChild);
  EXPECT_EQ(copyChild.GetComponent<Recorder>()->other.get(), outside);
  EXPECT_EQ(root->GetComponent<Recorder>()->other.get(), &root->transform.child(0).gameObject());
  // The copies write into j because the journal pointer is copied along with the other fields. The
  // sequence also shows that one script gets both Awake and OnEnable before the next one wakes.
  EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.Awake", "r.OnEnable"})) << "the copy wakes after remapping";
}
