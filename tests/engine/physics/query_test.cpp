// Ray casts and point queries, disabled colliders, shapes with scale, and pointer taps on
// turned colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/render/ui_fixture.h"
#include "tests/support/pointer.h"

using namespace eng;
using namespace rt::test;

// Far is created first, so the nearest hit cannot come from creation order. The direction has
// length 2, yet the distance must be 3, from y = 0 to Near's top at -3.5 + 0.5, so the direction's
// length must not scale the result. The fraction is 3 / 20 = 0.15 of the ray's length.
TEST(Raycast, ReportsTheNearestHitWithPointNormalDistanceAndFraction) {
  TestWorld tw;
  makeBox(tw.world(), "Far", {0, -10.5f}, {4, 1});
  GameObject& near = makeBox(tw.world(), "Near", {0, -3.5f}, {4, 1});
  const RaycastHit2D hit = Physics2D::Raycast(tw.world(), {0.5f, 0}, {0, -2}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  // A box made without a body type has a collider but no Rigidbody2D, so this part of the hit is
  // empty.
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, -3.0f, 0.011f);  // Box2D's polygon skin is 1 cm
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 3.0f, 0.011f);
  EXPECT_NEAR(hit.fraction, 3.0f / 20.0f, 1e-3f);
  EXPECT_EQ(Physics2D::RaycastAll(tw.world(), {0.5f, 0}, {0, -1}, 20).size(), 2u);
}

TEST(Raycast, MissingReadsAsZeroPointAndTooShortMisses) {
  TestWorld tw;
  makeBox(tw.world(), "Ground", {0, -3.5f}, {4, 1});
  const RaycastHit2D none = Physics2D::Raycast(tw.world(), {10, 0}, {0, -1}, 1000);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.point, vec2(0.0f));
  // The ground's top is at y = -3, half a metre past the end of this ray.
  EXPECT_FALSE(Physics2D::Raycast(tw.world(), {0, 0}, {0, -1}, 2.5f));
  EXPECT_FALSE(Physics2D::Raycast(tw.world(), {0, 0}, {0, 0}, 100)) << "no direction, no ray";
}

// A car's probe: the ray starts inside the car's own body, so it sees the ground below.
TEST(Raycast, SkipsTheColliderItStartsIn) {
  TestWorld tw;
  makeBox(tw.world(), "Ground", {0, -0.5f}, {20, 1});
  GameObject& car = makeBox(tw.world(), "Car", {0, 1.5f}, {3, 1}, RigidbodyType2D::Dynamic);
  GameObject& ball = makeBall(tw.world(), "Ball", {5, 1.5f}, 0.5f, std::nullopt);
  // No frame runs in this test, so the car still hangs at y = 1.5 and the query must see objects
  // that have not been through a physics step. The car's underside at y = 1 is passed over and the
  // ground's top at y = 0 is hit.
  RaycastHit2D hit = Physics2D::Raycast(tw.world(), {0, 1.5f}, {0, -1}, 1000);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name, "Ground");
  EXPECT_NEAR(hit.distance, 1.5f, 0.011f);
  hit = Physics2D::Raycast(tw.world(), {5, 1.5f}, {-1, 0}, 1000);  // from inside the ball
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &car);
  EXPECT_EQ(&hit.rigidbody->gameObject(), &car);
  (void)ball;
}

// From the top down, the ray meets the wheel at y = -0.5, the trigger at -2.5 and the ground at
// -5.5, so the name returned tells which of them were left out.
TEST(Raycast, HonoursTheLayerMaskAndLeavesTriggersOutByDefault) {
  TestWorld tw;
  GameObject& wheel = makeBall(tw.world(), "Wheel", {0, -1}, 0.5f, std::nullopt);
  wheel.setLayer(PhysicsSettings::kIgnoreRaycastLayer);
  GameObject& pickup = makeBall(tw.world(), "Pickup", {0, -3}, 0.5f, std::nullopt);
  pickup.findComponent<Collider2D>()->setIsTrigger(true);
  GameObject& ground = makeBox(tw.world(), "Ground", {0, -6}, {4, 1});
  ground.setLayer(9);
  World& w = tw.world();
  auto first = [&](int mask) {
    const RaycastHit2D h = Physics2D::Raycast(w, {0, 0}, {0, -1}, 100, mask);
    return h ? h.collider->gameObject().name : std::string("-");
  };
  EXPECT_EQ(first(Physics2D::kDefaultRaycastLayers), "Ground") << "wheels and triggers are not seen";
  EXPECT_EQ(first(Physics2D::kAllLayers), "Wheel");
  EXPECT_EQ(first(1 << 9), "Ground");
  // The wheel and the ground are on other layers and the pickup is a trigger, so nothing is left
  // to hit.
  EXPECT_EQ(first(1 << 0), "-");
  // The setting is made for this world. The wheel's layer is still masked out, which makes the
  // pickup the nearest.
  Physics2D::setQueriesHitTriggers(w, true);
  EXPECT_EQ(first(Physics2D::kDefaultRaycastLayers), "Pickup");
}

TEST(OverlapPoint, FindsLiveShapesAsTheyLie) {
  TestWorld tw;
  GameObject& box = makeBox(tw.world(), "Box", {0, 0}, {2, 2});
  box.transform.setLocalEulerAngles({0, 0, 45});
  GameObject& ball = makeBall(tw.world(), "Ball", {5, 0}, 0.5f, std::nullopt);
  ball.transform.setLocalScale({3, 1, 1});  // a circle takes the larger scale: radius 1.5
  World& w = tw.world();
  // Turned by 45 degrees, the 2 x 2 box reaches the square root of 2, about 1.41, along the x
  // axis. The point (0.9, 0.9) is about 1.27 from the centre, but the turned side there is only 1
  // away.
  EXPECT_TRUE(Physics2D::OverlapPoint(w, {1.3f, 0}));   // inside the turned box's corner
  EXPECT_FALSE(Physics2D::OverlapPoint(w, {0.9f, 0.9f}));  // inside the unturned one only
  EXPECT_TRUE(Physics2D::OverlapPoint(w, {5, 1.4f}));
  EXPECT_FALSE(Physics2D::OverlapPoint(w, {5, 1.6f}));
  EXPECT_EQ(ball.findComponent<CircleCollider2D>()->worldRadius(), 1.5f);
  EXPECT_TRUE(ball.findComponent<Collider2D>()->OverlapPoint({5, 1.4f}));

  // No frame runs between these changes and the queries, so disabling a collider or deactivating
  // its object must take effect at once.
  box.findComponent<Collider2D>()->setEnabled(false);
  EXPECT_FALSE(Physics2D::OverlapPoint(w, {0, 0}));
  EXPECT_FALSE(box.findComponent<Collider2D>()->OverlapPoint({0, 0}));
  ball.SetActive(false);
  EXPECT_FALSE(Physics2D::OverlapPoint(w, {5, 0}));
}

TEST(Colliders, ADisabledColliderHasNoContacts) {
  TestWorld tw;
  GameObject& ground = makeBox(tw.world(), "Ground", {0, -0.5f}, {10, 1});
  GameObject& ball = makeBall(tw.world(), "Ball", {0, 2}, 0.5f);
  ground.findComponent<Collider2D>()->setEnabled(false);
  tw.seconds(1);
  // A working ground would hold the ball's centre at y = 0.5.
  EXPECT_LT(ball.transform.position().y, -1.0f) << "falls through";
  EXPECT_FALSE(Physics2D::Raycast(tw.world(), {0, 0}, {0, -1}, 0.9f));
}

TEST(Colliders, ScaleAndShapeChangesRebuildTheShape) {
  TestWorld tw;
  GameObject& ground = makeBox(tw.world(), "Ground", {0, -0.5f}, {10, 1});
  GameObject& crate = makeBox(tw.world(), "Crate", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
  crate.transform.setLocalScale({2, 2, 1});
  tw.seconds(1.5);
  EXPECT_NEAR(crate.transform.position().y, 1.0f, 0.03f) << "a 2 x 2 crate rests with its centre 1 up";
  // Half of the new height above the centre gives -0.5 + 1.5 = 1. The crate is already resting
  // there, so the new shape overlaps it and must push it up by 1.
  ground.findComponent<BoxCollider2D>()->setSize({10, 3});  // the top moves to y = 1
  tw.seconds(1.5);
  EXPECT_NEAR(crate.transform.position().y, 2.0f, 0.05f);
}

// Pop-in tweens grow objects from nothing: a shape scaled flat is left out until it has a
// size again. So is one scaled far past any course, which Box2D cannot make.
TEST(Colliders, AShapeScaledToNothingOrBeyondLeavesTheWorldUntilItIsBack) {
  // The cases are flat, huge and mirrored on one axis, huge on both, and 1e6, which is an ordinary
  // float but makes the 2 m box 2,000,000 m wide.
  for (const vec3 scale : {vec3(0, 0, 1), vec3(-1e30f, 1, 1), vec3(1e30f, 1e30f, 1), vec3(1e6f, 1e6f, 1)}) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale.x << ", " << scale.y);
    TestWorld tw;
    GameObject& box = makeBox(tw.world(), "Box", {0, 0}, {2, 2});
    GameObject& ball = makeBall(tw.world(), "Ball", {4, 0}, 1, std::nullopt);
    GameObject& crate = makeBox(tw.world(), "Crate", {8, 3}, {1, 1}, RigidbodyType2D::Dynamic);
    for (GameObject* o : {&box, &ball, &crate}) o->transform.setLocalScale(scale);
    tw.seconds(0.2);
    EXPECT_EQ(tw->physics().fixtureCount(), 0);
    EXPECT_FALSE(Physics2D::OverlapPoint(tw.world(), {0, 0}));
    // The crate is a dynamic body left without a shape, and its position must not turn into
    // infinity or NaN.
    EXPECT_TRUE(std::isfinite(crate.transform.position().y));
    for (GameObject* o : {&box, &ball, &crate}) o->transform.setLocalScale({1, 1, 1});
    tw.frames(2);
    EXPECT_EQ(tw->physics().fixtureCount(), 3);
    EXPECT_TRUE(Physics2D::OverlapPoint(tw.world(), {0, 0}));
    // The ball is centred at x = 4 with radius 1, so a hit at 4.9 shows that it came back at its
    // full size.
    EXPECT_TRUE(Physics2D::OverlapPoint(tw.world(), {4.9f, 0}));
  }
}

TEST(Colliders, APointerTapReachesATurnedBoxWhereItLies) {
  TestWorld tw;
  addCamera(tw.world());
  Journal j;
  GameObject& box = makeBox(tw.world(), "Box", {0, 0}, {2, 2});
  box.transform.setLocalEulerAngles({0, 0, 45});
  auto& probe = box.AddComponent<Probe>();
  probe.journal = &j;
  probe.id = "box";
  tapWorld(tw.world(), {0.9f, 0.9f, 0});  // in the unturned square's corner: misses
  EXPECT_TRUE(j.empty());
  tapWorld(tw.world(), {1.3f, 0, 0});  // the turned square's corner
  // One tap gives three entries in this order, and the earlier miss added none.
  EXPECT_EQ(j, (Journal{"box down", "box up", "box click"}));

  GameObject& ball = makeBall(tw.world(), "Ball", {3, 0}, 0.5f, std::nullopt);
  ball.transform.setLocalScale({2, 2, 1});
  auto& ballProbe = ball.AddComponent<Probe>();
  ballProbe.journal = &j;
  ballProbe.id = "ball";
  j.clear();
  tapWorld(tw.world(), {3.9f, 0, 0});  // inside the scaled circle (radius 1)
  // The point is 0.8 off the centre both ways, about 1.13 away and so beyond the radius of 1. The
  // journal must hold the three entries of the first tap alone.
  tapWorld(tw.world(), {3.8f, 0.8f, 0});  // in its square's corner, outside the circle
  EXPECT_EQ(j, (Journal{"ball down", "ball up", "ball click"}));
}

// The nearest hit is found by a ray clipped at each hit; it is the first of the every-hit
// list, also where shapes overlap, meet the ray at the same distance or hold its start.
// The every-hit list can go into a vector the caller keeps, which keeps its storage.
TEST(Raycast, TheNearestIsTheFirstOfEveryHitAndAKeptVectorIsReused) {
  TestWorld tw;
  makeBox(tw.world(), "Low", {0, -4}, {6, 1});
  makeBox(tw.world(), "Twin1", {-1, -2}, {2, 1});
  makeBox(tw.world(), "Twin2", {-1, -2}, {2, 1});  // the same box: hit at the same distance
  makeBox(tw.world(), "Shifted", {0.5f, -2.3f}, {2, 1});
  makeBall(tw.world(), "Ball", {2, -1}, 0.6f, std::nullopt);
  makeBox(tw.world(), "Around", {3, 0}, {1, 1});  // a ray from (3, 0) starts inside it
  struct Ray {
    vec2 from, dir;
  };
  std::vector<RaycastHit2D> kept;
  for (const Ray r : {Ray{{-1, 0}, {0, -1}}, Ray{{0.5f, 0}, {0, -1}}, Ray{{2, 0}, {0, -1}}, Ray{{3, 0}, {0, -1}},
                      Ray{{-4, -2}, {1, 0}}, Ray{{5, -1.9f}, {-1, 0}}, Ray{{-2, 1}, {1, -1}}, Ray{{8, 0}, {0, -1}}}) {
    SCOPED_TRACE(testing::Message() << "from " << r.from.x << "," << r.from.y);
    const std::vector<RaycastHit2D> all = Physics2D::RaycastAll(tw.world(), r.from, r.dir, 50);
    const RaycastHit2D nearest = Physics2D::Raycast(tw.world(), r.from, r.dir, 50);
    ASSERT_EQ(static_cast<bool>(nearest), !all.empty());
    if (nearest) {
      EXPECT_EQ(nearest.collider.get(), all.front().collider.get());
      EXPECT_EQ(nearest.point, all.front().point);
      EXPECT_EQ(nearest.fraction, all.front().fraction);
    }
    const RaycastHit2D* before = kept.data();
    const size_t room = kept.capacity();
    EXPECT_EQ(Physics2D::RaycastAll(tw.world(), r.from, r.dir, kept, 50), static_cast<int>(all.size()));
    ASSERT_EQ(kept.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(kept[i].collider.get(), all[i].collider.get()) << i;
    if (room >= all.size() && room > 0) EXPECT_EQ(kept.data(), before) << "its storage kept";
  }
  EXPECT_FALSE(Physics2D::Raycast(tw.world(), {-1, 0}, {0, -1}, 1.2f)) << "short of the twins";
  EXPECT_EQ(Physics2D::RaycastAll(tw.world(), {0, 0}, {0, 0}, kept, 50), 0) << "no direction, no ray";
  EXPECT_TRUE(kept.empty());
}
