// Sleeping bodies far from every awake one leave Box2D's world (they cost its steps no
// contacts and no walk) and come back as they were: in place, asleep, hit as if they had never
// gone, seen by queries all along, with no trigger callbacks.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace rt::test;

namespace {

constexpr uint32_t kEveryLayer = ~0u;

// The test car on a long road, a crate resting on the road 30 m ahead of it and another far
// away with a coin (a trigger without a rigid body) lying over its top; a balloon drifting
// off far behind keeps the world awake once the car sleeps (with nothing awake nothing parks).
struct Course {
  explicit Course(bool parking) {
    tw->physics().setParking(parking);
    car = makeCar(tw.world());
    crate = &makeBox(tw.world(), "Crate", {30, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, 5);
    far = &makeBox(tw.world(), "Far", {150, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, 5);
    coin = &makeBox(tw.world(), "Coin", {150, 1.1f}, {0.5f, 0.5f});
    coin->findComponent<Collider2D>()->setIsTrigger(true);
    GameObject& balloon = makeBall(tw.world(), "Balloon", {-100, 20}, 0.5f);
    bodyOf(balloon).setGravityScale(0);
    bodyOf(balloon).setVelocity({-1, 0});
    logTriggers(*far, journal, "far");
    logTriggers(*coin, journal, "coin");
    tw.seconds(2);  // everything settles and falls asleep
    journal.clear();  // the coin met the crate as it was made
  }
  PhysicsWorld& physics() { return tw->physics(); }

  TestWorld tw;
  Car car;
  GameObject* crate = nullptr;
  GameObject* far = nullptr;
  GameObject* coin = nullptr;
  Journal journal;
};

TEST(Parking, AFarSleepingBodyCostsNoContactsAndComesBackAsItWasWithoutTriggerCalls) {
  Course on(true);
  Course off(false);
  ASSERT_TRUE(bodyOf(*on.far).IsSleeping());
  EXPECT_EQ(on.physics().parkedBodyCount(), 2);  // both crates: the car sits still, 30 m away
  EXPECT_EQ(off.physics().parkedBodyCount(), 0);
  // Each crate had a contact with the road, the far one also with the coin.
  EXPECT_EQ(on.physics().contactCount(), off.physics().contactCount() - 3);
  EXPECT_EQ(on.physics().bodyCount(), off.physics().bodyCount());
  EXPECT_EQ(on.physics().triggerPairCount(), 1);  // the far crate and the coin, kept while parked
  const vec2 at = bodyOf(*on.far).position();
  const float turn = bodyOf(*on.far).rotation();

  on.physics().setParking(false);  // everything back
  on.tw.frames(3);
  EXPECT_EQ(on.physics().parkedBodyCount(), 0);
  EXPECT_EQ(on.physics().contactCount(), off.physics().contactCount());
  EXPECT_TRUE(bodyOf(*on.far).IsSleeping());
  EXPECT_EQ(bodyOf(*on.far).position(), at);
  EXPECT_EQ(bodyOf(*on.far).rotation(), turn);
  EXPECT_EQ(on.physics().triggerPairCount(), 1);
  EXPECT_TRUE(on.journal.empty()) << on.journal.front();

  // The kept pair is a real one: the coin going ends it on both sides, parked or not.
  on.physics().setParking(true);
  on.tw.frames(PhysicsWorld::kParkingLookEvery + 1);
  ASSERT_EQ(on.physics().parkedBodyCount(), 2);
  on.coin->SetActive(false);
  on.tw.frames(2);
  EXPECT_EQ(on.journal, (Journal{"far exit Coin"}));
}

TEST(Parking, TheCarFindsAParkedCrateInPlaceAndKnocksItAsAnUnparkedOne) {
  Course on(true);
  Course off(false);
  ASSERT_EQ(on.physics().parkedBodyCount(), 2);
  const vec2 start = bodyOf(*on.crate).position();
  int backAt = -1;  // the frame it came back in
  float worst = 0;
  for (Course* c : {&on, &off}) c->car.setMotor(-720, 200);
  for (int i = 0; i < 400; ++i) {
    for (Course* c : {&on, &off}) c->tw.frames(1);
    if (backAt < 0 && !on.physics().isParked(bodyOf(*on.crate))) {
      backAt = i;
      // Before the car could reach it, where it was and still asleep.
      EXPECT_LT(bodyOf(*on.car.body).position().x, 25.0f);
      EXPECT_EQ(bodyOf(*on.crate).position(), start);
      EXPECT_TRUE(bodyOf(*on.crate).IsSleeping());
    }
    worst = std::max(worst, glm::length(bodyOf(*on.crate).position() - bodyOf(*off.crate).position()));
    worst = std::max(worst, std::abs(bodyOf(*on.crate).rotation() - bodyOf(*off.crate).rotation()) / 100.0f);
  }
  EXPECT_GE(backAt, 0);
  // The car reached it and knocked it well away, the same way in both worlds.
  ASSERT_GT(bodyOf(*off.car.body).position().x, 32.0f);
  EXPECT_GT(glm::length(bodyOf(*off.crate).position() - start), 2.0f);
  EXPECT_LT(worst, 1e-6f);  // in practice the very same flight
  EXPECT_TRUE(on.journal.empty()) << on.journal.front();
}

TEST(Parking, QueriesHitAParkedBodyWhereItIs) {
  Course on(true);
  Course off(false);
  ASSERT_EQ(on.physics().parkedBodyCount(), 2);
  for (const vec2 from : {vec2(150.2f, 10), vec2(140, 0.3f)}) {
    const vec2 dir = from.x > 145 ? vec2(0, -1) : vec2(1, 0);
    const RaycastHit2D a = on.physics().raycast(from, dir, 50, kEveryLayer);
    const RaycastHit2D b = off.physics().raycast(from, dir, 50, kEveryLayer);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.collider.get()->gameObject().name, "Far");
    EXPECT_EQ(a.rigidbody.get(), &bodyOf(*on.far));
    EXPECT_EQ(a.point, b.point);
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.distance, b.distance);
  }
  EXPECT_EQ(on.physics().raycastAll({150.2f, 10}, {0, -1}, 50, kEveryLayer).size(), 2u);  // the crate, the road
  EXPECT_EQ(on.physics().overlapPoint({150.3f, 0.2f}, kEveryLayer), on.far->findComponent<Collider2D>());
  EXPECT_EQ(on.physics().parkedBodyCount(), 2);  // a query leaves them parked
}

// What the game does to a parked body brings it back at once, and takes effect.
TEST(Parking, AParkedBodyThatTheGameTouchesComesBackAndMoves) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> touch;
  };
  const Case cases[] = {
      {"velocity", [](GameObject& o) { bodyOf(o).setVelocity({0, 3}); }},
      {"impulse", [](GameObject& o) { bodyOf(o).AddForce({0, 20}, ForceMode2D::Impulse); }},
      {"move", [](GameObject& o) { bodyOf(o).MovePosition({150, 2}); }},
      {"transform", [](GameObject& o) { o.transform.setPosition({150, 3, 0}); }},
      {"wake", [](GameObject& o) {
         bodyOf(o).WakeUp();
         bodyOf(o).setGravityScale(-1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Course on(true);
    ASSERT_EQ(on.physics().parkedBodyCount(), 2);
    const float y = bodyOf(*on.far).position().y;
    c.touch(*on.far);
    on.tw.frames(10);
    EXPECT_LT(on.physics().parkedBodyCount(), 2);
    EXPECT_GT(bodyOf(*on.far).position().y, y + 0.05f);
  }
}

// A stack comes back whole: what rests on a body that comes back comes back with it, so that
// it is never left hanging over the body it rested on.
TEST(Parking, AStackComesBackWhole) {
  float topAfter[2] = {0, 0};
  for (const bool parking : {true, false}) {
    TestWorld tw;
    tw->physics().setParking(parking);
    makeBox(tw.world(), "Road", {0, -0.5f}, {100, 1});
    GameObject& bottom = makeBox(tw.world(), "Bottom", {30, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, 5);
    GameObject& top = makeBox(tw.world(), "Top", {30, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic, 5);
    GameObject& balloon = makeBall(tw.world(), "Balloon", {-30, 20}, 0.5f);
    bodyOf(balloon).setGravityScale(0);
    bodyOf(balloon).setVelocity({-1, 0});
    tw.seconds(2);
    ASSERT_EQ(tw->physics().parkedBodyCount(), parking ? 2 : 0);
    bodyOf(bottom).WakeUp();
    EXPECT_EQ(tw->physics().parkedBodyCount(), 0);
    tw.seconds(0.5);
    topAfter[parking] = bodyOf(top).position().y;
  }
  EXPECT_NEAR(topAfter[1], topAfter[0], 1e-5f);
}

}  // namespace

namespace {

// Two crates asleep on slabs of road 30 m and 40 m out, parked while a balloon drifts off far
// behind; a coin lies between them on nothing.
struct Slabs {
  Slabs() {
    makeBox(tw.world(), "Road", {0, -0.5f}, {20, 1});
    under = &makeBox(tw.world(), "Under", {30, -0.5f}, {4, 1});
    makeBox(tw.world(), "Slab", {40, -0.5f}, {4, 1});
    a = &makeBox(tw.world(), "A", {30, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, 5);
    b = &makeBox(tw.world(), "B", {40, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, 5);
    coin = &makeBox(tw.world(), "Coin", {35, 3}, {0.5f, 0.5f});
    coin->findComponent<Collider2D>()->setIsTrigger(true);
    GameObject& balloon = makeBall(tw.world(), "Balloon", {-30, 20}, 0.5f);
    bodyOf(balloon).setGravityScale(0);
    bodyOf(balloon).setVelocity({-1, 0});
    tw.seconds(2);
  }
  TestWorld tw;
  GameObject *under = nullptr, *a = nullptr, *b = nullptr, *coin = nullptr;
};

}  // namespace

// A piece of scenery that goes brings back the parked bodies that rested on it, and only those:
// they fall as they would have; other shapes going leave parked bodies where they are.
TEST(Parking, WhatAParkedBodyRestsOnGoingBringsItBackToFall) {
  Slabs s;
  PhysicsWorld& physics = s.tw->physics();
  ASSERT_EQ(physics.parkedBodyCount(), 2);
  const vec2 rest = bodyOf(*s.b).position();
  s.tw->destroy(*s.coin);
  s.tw.frames(2);
  EXPECT_EQ(physics.parkedBodyCount(), 2);
  s.tw->destroy(*s.under);
  s.tw.frames(1);
  EXPECT_FALSE(physics.isParked(bodyOf(*s.a)));
  EXPECT_TRUE(physics.isParked(bodyOf(*s.b)));
  s.tw.seconds(0.5);
  EXPECT_LT(bodyOf(*s.a).position().y, -0.5f) << "it fell where the slab was";
  EXPECT_EQ(bodyOf(*s.b).position(), rest);
}

// Parked bodies wait outside Box2D's world: its steps walk the bodies near the action only.
TEST(Parking, AParkedBodyIsNoneOfTheBodiesBox2DsStepsWalk) {
  Course on(true);
  Course off(false);
  ASSERT_EQ(on.physics().parkedBodyCount(), 2);
  EXPECT_EQ(on.physics().simulatedBodyCount(), off.physics().simulatedBodyCount() - 2);
  EXPECT_EQ(on.physics().fixtureCount(), off.physics().fixtureCount()) << "its shapes wait with it";
  on.physics().setParking(false);
  EXPECT_EQ(on.physics().simulatedBodyCount(), off.physics().simulatedBodyCount());
}

// What the game does to a parked body that needs it in the simulation brings it back with
// everything it had; what needs no simulation is kept with it while it waits.
TEST(Parking, AParkedBodyThatTheGameChangesComesBackWhole) {
  struct Case {
    const char* what;
    std::function<void(Course&)> change;
  };
  const Case cases[] = {
      {"a joint made to it",
       [](Course& c) {
         const int joints = c.physics().jointCount();  // the car's
         GameObject& lamp = makeBox(c.tw.world(), "Lamp", {150, 2.5f}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic, 1);
         auto& hinge = lamp.AddComponent<HingeJoint2D>();
         hinge.connectedBody = Ref<Rigidbody2D>(&bodyOf(*c.far));
         hinge.autoConfigureConnectedAnchor = true;
         c.tw.seconds(1);
         EXPECT_EQ(c.physics().jointCount(), joints + 1);
         EXPECT_FALSE(c.physics().isParked(bodyOf(*c.far))) << "a body with a joint is never parked";
         EXPECT_NEAR(glm::length(lamp.transform.position() - vec3(150, 2.5f, 0)), 0.0f, 0.02f) << "held by the crate";
       }},
      {"a collider added to it",
       [](Course& c) {
         GameObject& handle = c.tw->createObject("Handle", c.far);
         handle.transform.setLocalPosition({0.3f, 0.8f, 0});
         handle.AddComponent<BoxCollider2D>(vec2{0.4f, 0.4f});
         c.tw.frames(3);
         const RaycastHit2D hit = c.physics().raycast({150.4f, 10}, {0, -1}, 20, kEveryLayer);
         ASSERT_TRUE(hit);
         EXPECT_EQ(hit.collider.get()->gameObject().name, "Handle");
         EXPECT_EQ(hit.rigidbody.get(), &bodyOf(*c.far));
         EXPECT_NEAR(hit.point.y, 1.5f, 0.02f);
       }},
      {"its object destroyed",
       [](Course& c) {
         const int bodies = c.physics().bodyCount();
         c.tw->destroy(*c.far);
         c.tw.frames(2);
         EXPECT_EQ(c.physics().bodyCount(), bodies - 1);
         EXPECT_EQ(c.physics().raycast({150.2f, 10}, {0, -1}, 20, kEveryLayer).collider.get()->gameObject().name, "Road");
         EXPECT_EQ(c.journal, (Journal{"coin exit Far"}));
       }},
      {"its object switched off and on",
       [](Course& c) {
         const vec2 at = bodyOf(*c.far).position();
         c.far->SetActive(false);
         c.tw.frames(2);
         EXPECT_EQ(c.physics().raycast({150.2f, 10}, {0, -1}, 20, kEveryLayer).collider.get()->gameObject().name, "Road");
         EXPECT_EQ(c.journal, (Journal{"coin exit Far"}));
         c.far->SetActive(true);
         c.tw.frames(2);
         EXPECT_EQ(c.physics().raycast({150.2f, 10}, {0, -1}, 20, kEveryLayer).collider.get()->gameObject().name, "Far");
         EXPECT_LT(glm::length(bodyOf(*c.far).position() - at), 1e-4f) << "back where it rested";
         std::sort(c.journal.begin() + 1, c.journal.end());
         EXPECT_EQ(c.journal, (Journal{"coin exit Far", "coin enter Far", "far enter Coin"}));
       }},
      {"its mass and drag set while it waits",
       [](Course& c) {
         Rigidbody2D& rb = bodyOf(*c.far);
         rb.setMass(50);
         rb.setDrag(3);
         EXPECT_TRUE(c.physics().isParked(rb)) << "kept with it";
         rb.AddForce({0, 20}, ForceMode2D::Impulse);
         EXPECT_FALSE(c.physics().isParked(rb));
         EXPECT_NEAR(rb.velocity().y, 20.0f / 50.0f, 1e-5f);
         EXPECT_EQ(rb.drag(), 3.0f);
         rb.setGravityScale(0);
         c.tw.frames(3);  // 2 steps of damped flight
         EXPECT_NEAR(rb.velocity().y, 0.4f * std::pow(1.0f / (1.0f + 0.02f * 3), 2.0f), 1e-4f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Course on(true);
    ASSERT_TRUE(on.physics().isParked(bodyOf(*on.far)));
    c.change(on);
    EXPECT_EQ(on.tw->log().errorCount(), 0);
  }
}

// A scene that unloads while bodies are parked takes them with it, quietly, whichever goes
// first of a parked body and what it rests on, and the next scene parks its own.
TEST(Parking, ASceneUnloadsWithBodiesParked) {
  TestWorld tw;
  Journal journal;
  const auto build = [&](World& w) {
    // The crate is made before the ground it rests on, so that the ground goes first.
    GameObject& crate = makeBox(w, "Crate", {30, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, 5);
    makeBox(w, "Ground", {0, -0.5f}, {100, 1});
    GameObject& coin = makeBox(w, "Coin", {30, 1.1f}, {0.5f, 0.5f});
    coin.findComponent<Collider2D>()->setIsTrigger(true);
    logTriggers(coin, journal, "coin");
    logTriggers(crate, journal, "crate");
    GameObject& balloon = makeBall(w, "Balloon", {-30, 20}, 0.5f);
    bodyOf(balloon).setGravityScale(0);
    bodyOf(balloon).setVelocity({-1, 0});
  };
  tw->setBuildList({SceneEntry(0, "Yard", build), SceneEntry(1, "Empty", [](World&) {})});
  PhysicsWorld& physics = tw->physics();
  for (const int round : {0, 1}) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(tw->loadSceneNow(0));
    tw.seconds(2);
    ASSERT_EQ(physics.parkedBodyCount(), 1);
    ASSERT_EQ(physics.triggerPairCount(), 1);
    journal.clear();
    ASSERT_TRUE(tw->loadSceneNow(1));
    tw.frames(2);
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(physics.bodyCount(), 0);
    EXPECT_EQ(physics.parkedBodyCount(), 0);
    EXPECT_EQ(physics.fixtureCount(), 0);
    EXPECT_EQ(physics.triggerPairCount(), 0);
  }
  EXPECT_EQ(tw->log().errorCount(), 0);
}
