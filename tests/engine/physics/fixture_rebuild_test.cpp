// A collider's fixture is made once and kept while its shape stays as it is: a body's own
// motion (driving, spinning, far from the origin) never rebuilds it, so its contacts and
// Box2D's warm starting last. A real change of size, offset, scale or place rebuilds it.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using rt::test::makeBall;
using rt::test::bodyOf;
using rt::test::makeBox;
using rt::test::TestWorld;

namespace {

// A dynamic 3 x 1 body with a trigger child turned a little, as a car carries its sensors.
GameObject& bodyWithTrigger(World& w, vec2 at) {
  GameObject& o = makeBox(w, "Body", at, {3, 1}, RigidbodyType2D::Dynamic, 20);
  GameObject& sensor = w.createObject("Sensor", &o);
  sensor.transform.setLocalPosition({0.3f, 0.8f, 0});
  // The case below that turns the child sets 10.5, so its half a degree is measured from this 10;
  // change both together.
  sensor.transform.setLocalEulerAngles({0, 0, 10});
  sensor.AddComponent<BoxCollider2D>(vec2{2.2f, 0.4f}).setIsTrigger(true);
  return o;
}

}  // namespace

TEST(FixtureRebuild, ABodysOwnMotionKeepsItsFixtures) {
  struct Case {
    const char* what;
    std::function<void(World&)> build;
  };
  const Case cases[] = {
      {"a car driving along its road",
       [](World& w) {
         rt::test::Car car = rt::test::makeCar(w);
         car.setMotor(-720, 200);
         GameObject& roof = w.createObject("Roof", car.body);
         roof.transform.setLocalPosition({0, 0.8f, 0});
         roof.AddComponent<BoxCollider2D>(vec2{2.2f, 0.4f}).setIsTrigger(true);
       }},
      {"a body tumbling through the air far from the origin",
       [](World& w) {
         // At x = 390 neighbouring floats are about 0.00003 apart, so a child's place worked out
         // from world positions can differ slightly from frame to frame. That rounding must not
         // pass for a change of shape.
         GameObject& o = bodyWithTrigger(w, {390, 50});
         bodyOf(o).setVelocity({13, 4});
         bodyOf(o).setAngularVelocity(400);
       }},
      {"a ball rolling down a slope",
       [](World& w) {
         GameObject& slope = makeBox(w, "Slope", {-200, 0}, {60, 1});
         // The slope falls towards +x. The ball starts 25 left of its centre, where it would touch
         // at about y = 7.26, so from 7.5 it drops about 0.24 before it rolls.
         slope.transform.setEulerAngles({0, 0, -14});
         makeBall(w, "Ball", {-225, 7.5f}, 0.5f).findComponent<Collider2D>()->setFriction(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    tw.build(c.build);
    tw.frames(2);
    const int64_t made = tw->physics().fixturesMade();
    // The first is a running total, the second what exists now. If they are equal, nothing was
    // replaced in the opening frames either.
    ASSERT_EQ(made, tw->physics().fixtureCount()) << "each fixture made once";
    tw.seconds(2);
    EXPECT_EQ(tw->physics().fixturesMade(), made) << "no rebuilds while it moves";
  }
}

TEST(FixtureRebuild, ARealChangeOfTheShapeRebuildsIt) {
  struct Case {
    const char* what;
    std::function<void(GameObject& body, GameObject& sensor)> change;
    // Scaling the body expects 2, because the child's box lies under the scaled transform and
    // changes with it.
    int rebuilt = 1;
  };
  const Case cases[] = {
      {"the box 1 cm wider", [](GameObject& b, GameObject&) { auto v = b.findComponent<BoxCollider2D>()->size(); v.x += 0.01f; b.findComponent<BoxCollider2D>()->setSize(v); }},
      {"its offset 1 cm up", [](GameObject& b, GameObject&) { auto v = b.findComponent<BoxCollider2D>()->offset(); v.y += 0.01f; b.findComponent<BoxCollider2D>()->setOffset(v); }},
      {"scaled by 1 %, with its child", [](GameObject& b, GameObject&) { b.transform.setLocalScale({1.01f, 1, 1}); }, 2},
      {"the child moved 1 cm on its body", [](GameObject&, GameObject& s) { auto v = s.transform.localPosition; v.x += 0.01f; s.transform.setLocalPosition(v); }},
      {"the child turned by half a degree",
       [](GameObject&, GameObject& s) { s.transform.setLocalEulerAngles({0, 0, 10.5f}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    GameObject* body = nullptr;
    tw.build([&](World& w) {
      // The ground's top is at y = 0, just where the body's underside starts, so the body has no
      // height to fall.
      makeBox(w, "Ground", {300, -0.5f}, {50, 1});
      body = &bodyWithTrigger(w, {300, 0.5f});
    });
    tw.seconds(1);  // resting on the ground
    const int64_t made = tw->physics().fixturesMade();
    // The sensor is the one child bodyWithTrigger makes; a child created before it would receive
    // the changes instead.
    c.change(*body, body->transform.children()[0]->gameObject());
    tw.frames(2);
    // Exact equality catches a missed rebuild as well as one repeated in the second frame.
    EXPECT_EQ(tw->physics().fixturesMade(), made + c.rebuilt) << "the colliders changed, once each";
  }
}
