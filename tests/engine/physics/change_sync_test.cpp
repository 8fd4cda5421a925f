// A sync brings up to date only what moved or changed: a steady scene, and a body's own
// motion, cost no collider a closer look; a change reaches exactly the colliders it touches,
// at the next step or the next query; colliders and parents that go leave nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

// A car driving off along its road, a fence of ten static posts under one parent, and a
// crate resting on the road under a holder object.
struct Yard {
  Car car;
  GameObject* fence = nullptr;
  std::vector<GameObject*> posts;
  GameObject* holder = nullptr;
  GameObject* crate = nullptr;
};

constexpr float kFenceX = -50, kPostGap = 3;

Yard makeYard(World& w) {
  Yard y;
  y.car = makeCar(w);
  y.car.setMotor(-720, 200);
  GameObject& roof = w.createObject("Roof", y.car.body);
  roof.transform.setLocalPosition({0, 0.8f, 0});
  roof.AddComponent<BoxCollider2D>(vec2{2.2f, 0.4f}).setIsTrigger(true);
  y.fence = &w.createObject("Fence");
  y.fence->transform.setLocalPosition({kFenceX, 0, 0});
  for (int i = 0; i < 10; ++i) {
    GameObject& post = makeBox(w, "Post" + std::to_string(i), {0, 0}, {0.5f, 2});
    post.transform.setParent(&y.fence->transform, false);
    post.transform.setLocalPosition({kPostGap * static_cast<float>(i), 1, 0});
    y.posts.push_back(&post);
  }
  y.holder = &w.createObject("Holder");
  y.holder->transform.setLocalPosition({-100, 0, 0});
  y.crate = &makeBox(w, "Crate", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
  y.crate->transform.setParent(&y.holder->transform, false);
  y.crate->transform.setLocalPosition({0, 0.5f, 0});
  return y;
}

std::string nameAt(World& w, vec2 p) {
  const Ref<Collider2D> c = Physics2D::OverlapPoint(w, p);
  return c ? c->gameObject().name : "-";
}

}  // namespace

TEST(ChangeSync, ASteadySceneAndABodysOwnMotionBringNothingUpToDate) {
  TestWorld tw;
  Yard y;
  tw.build([&](World& w) { y = makeYard(w); });
  tw.seconds(1);
  const int64_t updated = tw->physics().collidersUpdated();
  const float carX = y.car.body->transform.position().x;
  tw.seconds(1);
  for (int i = 0; i < 10; ++i) {
    const RaycastHit2D hit = Physics2D::Raycast(tw.world(), {kFenceX + kPostGap * static_cast<float>(i), 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Post" + std::to_string(i));
  }
  EXPECT_GT(y.car.body->transform.position().x, carX + 1) << "the car drove on";
  EXPECT_EQ(tw->physics().collidersUpdated(), updated) << "fifty steps and ten ray casts looked at no collider";
}

TEST(ChangeSync, AChangeReachesExactlyTheCollidersItTouches) {
  struct Case {
    const char* what;
    std::function<void(Yard&)> change;
    int updated;
    std::function<void(World&, Yard&)> check;
  };
  const float post3 = kFenceX + 3 * kPostGap, post5 = kFenceX + 5 * kPostGap;
  const Case cases[] = {
      {"one post lifted by a script", [](Yard& y) { auto v = y.posts[3]->transform.localPosition; v.y += 10; y.posts[3]->transform.setLocalPosition(v); }, 1,
       [&](World& w, Yard&) {
         EXPECT_EQ(nameAt(w, {post3, 11}), "Post3");
         EXPECT_EQ(nameAt(w, {post3, 1}), "-");
       }},
      {"the fence moved with its posts", [](Yard& y) { auto v = y.fence->transform.localPosition; v.x += 1; y.fence->transform.setLocalPosition(v); }, 10,
       [](World& w, Yard&) {
         EXPECT_EQ(nameAt(w, {kFenceX + 1, 1}), "Post0");
         EXPECT_EQ(nameAt(w, {kFenceX + 9 * kPostGap + 1, 1}), "Post9");
         EXPECT_EQ(nameAt(w, {kFenceX - 0.2f, 1}), "-");
       }},
      {"a post made wider", [](Yard& y) { auto v = y.posts[5]->findComponent<BoxCollider2D>()->size(); v.x = 2; y.posts[5]->findComponent<BoxCollider2D>()->setSize(v); }, 1,
       [&](World& w, Yard&) { EXPECT_EQ(nameAt(w, {post5 + 0.9f, 1}), "Post5"); }},
      {"a post's surface changed", [](Yard& y) { y.posts[5]->findComponent<Collider2D>()->setFriction(0.9f); }, 1,
       [](World&, Yard&) {}},
      {"a post moved to a layer the ray casts leave out",
       [](Yard& y) { y.posts[5]->setLayer(PhysicsSettings::kIgnoreRaycastLayer); }, 1,
       [&](World& w, Yard&) {
         const RaycastHit2D hit = Physics2D::Raycast(w, {post5, 5}, {0, -1}, 10);
         ASSERT_TRUE(hit);
         EXPECT_EQ(hit.collider->gameObject().name, "Road");
       }},
      {"a post switched off", [](Yard& y) { y.posts[5]->findComponent<Collider2D>()->setEnabled(false); }, 1,
       [&](World& w, Yard&) { EXPECT_EQ(nameAt(w, {post5, 1}), "-"); }},
      {"a post given a body of its own",
       [](Yard& y) { y.posts[5]->AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic); }, 1,
       [&](World& w, Yard& y) {
         EXPECT_TRUE(y.posts[5]->findComponent<Collider2D>()->attachedRigidbody());
         EXPECT_EQ(nameAt(w, {post5, 1}), "Post5");
       }},
      {"the crate and its body destroyed", [](Yard& y) { y.crate->core().destroyImmediate(*y.crate); }, 0,
       [](World& w, Yard&) { EXPECT_EQ(nameAt(w, {-100, 0.5f}), "-"); }},
      {"the holder of a resting crate moved", [](Yard& y) { auto v = y.holder->transform.localPosition; v.x += 5; y.holder->transform.setLocalPosition(v); }, 1,
       [](World& w, Yard& y) {
         EXPECT_NEAR(bodyOf(*y.crate).position().x, -95.0f, 1e-4f) << "the crate's body went with it";
         EXPECT_EQ(nameAt(w, {-95, 0.5f}), "Crate");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    Yard y;
    tw.build([&](World& w) { y = makeYard(w); });
    tw.seconds(1);
    const int64_t before = tw->physics().collidersUpdated();
    c.change(y);
    tw->physics().sync();  // as a query would, before any step
    EXPECT_EQ(tw->physics().collidersUpdated() - before, c.updated);
    c.check(tw.world(), y);
    tw.frames(3);
    EXPECT_EQ(tw->physics().collidersUpdated() - before, c.updated) << "once, not again at every step";
  }
}

TEST(ChangeSync, ABodyMovedWhileOutOfTheSimulationStartsWhereItWasPut) {
  struct Case {
    const char* what;
    std::function<void(GameObject&, bool in)> switchTo;
  };
  const Case cases[] = {
      {"not simulated", [](GameObject& o, bool in) { bodyOf(o).setSimulated(in); }},
      {"its object inactive", [](GameObject& o, bool in) { o.SetActive(in); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    makeBox(tw.world(), "Ground", {0, -0.5f}, {40, 1});
    GameObject& crate = makeBox(tw.world(), "Crate", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    tw.seconds(1);
    c.switchTo(crate, false);
    tw.frames(3);
    crate.transform.setLocalPosition({6, 4, 0});
    tw.frames(3);
    c.switchTo(crate, true);
    tw.frames(2);
    EXPECT_NEAR(bodyOf(crate).position().x, 6.0f, 1e-4f);
    EXPECT_GT(bodyOf(crate).position().y, 3.8f) << "falling from where it was put";
    EXPECT_LT(crate.transform.position().y, 4.0f);
  }
}

// Pickups collected one after another, a whole group going with its parent, and a collider
// moved under a new parent that moves: the physics world forgets what went and follows what
// stays (a stale entry would be a read of freed memory, caught by the sanitizers).
TEST(ChangeSync, CollidersAndParentsThatGoLeaveNothingBehind) {
  TestWorld tw;
  World& w = tw.world();
  makeBox(w, "Ground", {0, -0.5f}, {400, 1});
  GameObject& row = w.createObject("Row");
  std::vector<GameObject*> coins;
  for (int i = 0; i < 90; ++i) {
    GameObject& coin = makeBox(w, "Coin" + std::to_string(i), {0, 0}, {0.8f, 0.8f});
    coin.findComponent<Collider2D>()->setIsTrigger(true);
    coin.transform.setParent(&row.transform, false);
    coin.transform.setLocalPosition({2.0f * static_cast<float>(i), 2, 0});
    coins.push_back(&coin);
  }
  GameObject& crate = makeBox(w, "Crate", {-10, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
  Physics2D::setQueriesHitTriggers(w, true);
  tw.frames(2);
  for (int i = 0; i < 80; ++i) {  // collected, a few each frame
    w.destroy(*coins[static_cast<size_t>(i)]);
    if (i % 8 == 7) tw.frames(1);
  }
  tw.frames(2);
  EXPECT_EQ(nameAt(w, {2 * 10, 2}), "-");
  EXPECT_EQ(nameAt(w, {2 * 85, 2}), "Coin85");

  GameObject& cart = w.createObject("Cart");
  coins[88]->transform.setParent(&cart.transform, true);
  cart.transform.setLocalPosition({-40, 0, 0});
  tw.frames(2);
  EXPECT_EQ(nameAt(w, {2 * 88 - 40, 2}), "Coin88") << "it went with its new parent";
  EXPECT_EQ(nameAt(w, {2 * 88, 2}), "-");

  w.destroy(row);  // the last of the row go with it
  tw.frames(2);
  EXPECT_EQ(nameAt(w, {2 * 85, 2}), "-");
  EXPECT_EQ(nameAt(w, {2 * 88 - 40, 2}), "Coin88");
  { auto v = cart.transform.localPosition; v.x += 1; cart.transform.setLocalPosition(v); }
  { auto v = crate.transform.localPosition; v.x = -12; crate.transform.setLocalPosition(v); }
  tw.frames(2);
  EXPECT_EQ(nameAt(w, {2 * 88 - 39, 2}), "Coin88");
  EXPECT_NEAR(bodyOf(crate).position().x, -12.0f, 1e-4f);
  EXPECT_EQ(tw->physics().fixtureCount(), 3) << "the ground, the crate and the carted coin";
}

// Colliders without a rigid body are scenery: however many there are, they add no body to
// the simulation (its per-step walks over bodies stay the size of what moves), and one that
// is moved, or turned, stands where it was put for the bodies that meet it.
TEST(ChangeSync, SceneryAddsNoBodiesAndAMovedPieceStandsWhereItWasPut) {
  TestWorld tw;
  World& w = tw.world();
  std::vector<GameObject*> posts;
  for (int i = 0; i < 40; ++i) posts.push_back(&makeBox(w, "Post" + std::to_string(i), {3.0f * i, 0}, {1, 1}));
  GameObject& crate = makeBox(w, "Crate", {500, 5}, {1, 1}, RigidbodyType2D::Dynamic);
  tw.frames(2);
  EXPECT_EQ(w.physics().bodyCount(), 1) << "the crate only";

  // A post moved under the falling crate, and turned a quarter: the crate lands on it.
  posts[7]->transform.setLocalPosition({500, 0, 0});
  posts[7]->transform.setLocalEulerAngles({0, 0, 90});
  tw.seconds(2);
  EXPECT_NEAR(bodyOf(crate).position().y, 1.0f, 0.05f) << "resting on the moved post";
  EXPECT_EQ(nameAt(w, {21, 0}), "-") << "nothing left where the post stood";
  EXPECT_EQ(nameAt(w, {500, 0.4f}), "Post7");
}

// Scenery shares bodies of at most kSceneryPerBody shapes each, so that a piece taken off
// costs a short walk however large the scene; pieces going from the middle of many leave the
// others' contacts as they were (what rests on them stays asleep in place), a piece made after
// takes a freed place, and the last piece going leaves no shape behind.
TEST(ChangeSync, ScenerySharesBodiesOfBoundedSizeAndPiecesGoingLeaveTheRestAsItWas) {
  TestWorld tw;
  World& w = tw.world();
  constexpr int kTiles = 3 * PhysicsWorld::kSceneryPerBody + 10;
  std::vector<GameObject*> tiles;
  for (int i = 0; i < kTiles; ++i)
    tiles.push_back(&makeBox(w, "Tile" + std::to_string(i), {2.0f * static_cast<float>(i), -0.5f}, {2, 1}));
  std::vector<GameObject*> crates;
  for (const int i : {5, 70, 140, 200})
    crates.push_back(&makeBox(w, "Crate" + std::to_string(i), {2.0f * static_cast<float>(i), 0.5f}, {1, 1},
                              RigidbodyType2D::Dynamic));
  std::vector<Ref<GameObject>> left;
  for (GameObject* t : tiles) left.push_back(t->ref());
  tw.seconds(2);
  PhysicsWorld& physics = w.physics();
  EXPECT_LE(physics.longestFixtureList(), PhysicsWorld::kSceneryPerBody);
  EXPECT_EQ(physics.bodyCount(), 4) << "the crates only";
  EXPECT_EQ(physics.fixtureCount(), kTiles + 4);
  const int contacts = physics.contactCount();
  EXPECT_EQ(contacts, 4) << "each crate on its tile";
  std::vector<vec2> rest;
  for (GameObject* c : crates) {
    ASSERT_TRUE(bodyOf(*c).IsSleeping()) << c->name;
    rest.push_back(bodyOf(*c).position());
  }

  for (const int i : {100, 101, 3, 180}) w.destroy(*tiles[static_cast<size_t>(i)]);  // none under a crate
  tw.frames(3);
  EXPECT_EQ(physics.contactCount(), contacts);
  for (size_t k = 0; k < crates.size(); ++k) {
    EXPECT_TRUE(bodyOf(*crates[k]).IsSleeping()) << crates[k]->name;
    EXPECT_EQ(bodyOf(*crates[k]).position(), rest[k]) << crates[k]->name;
  }
  EXPECT_EQ(nameAt(w, {200, -0.5f}), "-");
  EXPECT_EQ(nameAt(w, {198, -0.5f}), "Tile99");
  makeBox(w, "Patch", {200, -0.5f}, {2, 1});  // the gap mended
  tw.frames(2);
  EXPECT_EQ(nameAt(w, {200, -0.5f}), "Patch");
  EXPECT_LE(physics.longestFixtureList(), PhysicsWorld::kSceneryPerBody);

  w.destroy(*tiles[140]);  // the one under a crate: that crate falls, the others rest
  tw.seconds(0.5);
  EXPECT_LT(bodyOf(*crates[2]).position().y, rest[2].y - 0.5f);
  for (const size_t k : {0u, 1u, 3u}) EXPECT_TRUE(bodyOf(*crates[k]).IsSleeping()) << crates[k]->name;

  for (const Ref<GameObject>& t : left)
    if (t) w.destroy(*t.get());
  w.destroy(*w.find("Patch"));
  tw.frames(2);
  EXPECT_EQ(physics.fixtureCount(), 4) << "the crates' own";
  EXPECT_EQ(physics.bodyCount(), 4);
}

// Objects that are switched off, on, destroyed or moved to another layer bring up to date
// their own colliders and bodies only: no sync walks every collider or body for them.
TEST(ChangeSync, ObjectsThatComeAndGoBringUpToDateOnlyTheirOwn) {
  struct Case {
    const char* what;
    std::function<void(World&, Yard&)> change;
    int updated;
    std::function<void(World&, Yard&)> check;
  };
  const float post3 = kFenceX + 3 * kPostGap;
  const Case cases[] = {
      {"a post switched off", [](World&, Yard& y) { y.posts[3]->SetActive(false); }, 1,
       [&](World& w, Yard&) { EXPECT_EQ(nameAt(w, {post3, 1}), "-"); }},
      {"a post switched off and on again",
       [](World&, Yard& y) {
         y.posts[3]->SetActive(false);
         y.posts[3]->SetActive(true);
       },
       1, [&](World& w, Yard&) { EXPECT_EQ(nameAt(w, {post3, 1}), "Post3"); }},
      {"the fence switched off", [](World&, Yard& y) { y.fence->SetActive(false); }, 10,
       [](World& w, Yard&) {
         EXPECT_EQ(nameAt(w, {kFenceX, 1}), "-");
         EXPECT_EQ(nameAt(w, {kFenceX + 9 * kPostGap, 1}), "-");
       }},
      {"a post destroyed", [](World& w, Yard& y) { w.destroy(*y.posts[3]); }, 0,
       [&](World& w, Yard&) { EXPECT_EQ(nameAt(w, {post3, 1}), "-"); }},
      {"a post moved to a layer the ray casts leave out",
       [](World&, Yard& y) { y.posts[3]->setLayer(PhysicsSettings::kIgnoreRaycastLayer); }, 1,
       [&](World& w, Yard&) { EXPECT_EQ(Physics2D::Raycast(w, {post3, 5}, {0, -1}, 10).collider->gameObject().name, "Road"); }},
      {"the crate switched off", [](World&, Yard& y) { y.crate->SetActive(false); }, 1,
       [](World& w, Yard& y) {
         EXPECT_EQ(nameAt(w, {-100, 0.5f}), "-");
         y.crate->SetActive(true);
         EXPECT_EQ(nameAt(w, {-100, 0.5f}), "Crate") << "back where it rested";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    Yard y;
    tw.build([&](World& w) { y = makeYard(w); });
    tw.seconds(1);
    const int64_t updated = tw->physics().collidersUpdated(), full = tw->physics().fullSyncs();
    c.change(tw.world(), y);
    tw.frames(3);
    EXPECT_EQ(tw->physics().collidersUpdated() - updated, c.updated);
    c.check(tw.world(), y);
    EXPECT_EQ(tw->physics().fullSyncs(), full) << "no sync walked everything";
  }
}

// Scenery that a script keeps moving follows with a static body of its own: its shape is
// made once more when it first moves, not again at every step, and what rests on it notices.
TEST(ChangeSync, SceneryMovedAtEveryStepKeepsItsShape) {
  TestWorld tw;
  Yard y;
  tw.build([&](World& w) { y = makeYard(w); });
  GameObject& shelf = makeBox(tw.world(), "Shelf", {300, 0}, {4, 1});
  GameObject& box = makeBox(tw.world(), "Box", {300, 1}, {1, 1}, RigidbodyType2D::Dynamic);
  tw.seconds(2);
  ASSERT_TRUE(bodyOf(box).IsSleeping());
  const int64_t made = tw->physics().fixturesMade();
  for (int i = 0; i < 25; ++i) {
    auto p = shelf.transform.localPosition;
    p.x += 0.01f;
    shelf.transform.setLocalPosition(p);
    tw.frames(1);
  }
  EXPECT_EQ(tw->physics().fixturesMade() - made, 1) << "made once for its own body, then moved with it";
  EXPECT_EQ(nameAt(tw.world(), {302.2f, 0}), "Shelf");
  EXPECT_EQ(nameAt(tw.world(), {297.9f, 0}), "-");
  // Lowered from under the box: the box wakes and falls with it.
  { auto p = shelf.transform.localPosition; p.y -= 3; shelf.transform.setLocalPosition(p); }
  tw.seconds(1.5f);
  EXPECT_NEAR(box.transform.position().y, -2.0f, 0.05f) << "resting on the lowered shelf";
  EXPECT_EQ(tw->physics().fixturesMade() - made, 1);
}
