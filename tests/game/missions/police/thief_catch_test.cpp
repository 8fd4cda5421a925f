// A thief caught on the road: the tap fills the next card once, and the caught figure rises,
// shrinks and jumps into the car on its timeline, after which the car reacts.
#include <gtest/gtest.h>

#include "tests/game/missions/police/police_fixture.h"

using namespace rt;
using test::ChaseWorld;
using test::RoadThief;
using test::SoundOp;

namespace {

struct ThiefCatch : ::testing::Test, ChaseWorld {
  RoadThief t;
  double t0 = 0;

  // Driving, with a thief standing at x 3 (its one stop under its feet), the car's reaction
  // and particles back at rest from the first thief.
  void SetUp() override {
    toDriving();
    t = test::addRoadThief(gw.world(), "Thief", 3, {3});
    gw.seconds(3.1);  // the caught figure has grown to its size
    object("CarReaction").GetComponent<eng::Animator>()->Play("idle");
    object("CarParticles").SetActive(false);
  }
  void press() {
    test::press(gw.world(), test::screenPointOf(gw.world(), *t.runner));
    t0 = gw->time().time();
    test::release(gw.world(), test::screenPointOf(gw.world(), *t.runner));
  }
  void until(double sinceTap) { gw.seconds(t0 + sinceTap - gw->time().time()); }
  eng::vec3 figure() { return t.figure->transform.position(); }
  bool reacted() { return object("CarReaction").GetComponent<eng::Animator>()->isInState("policeCar"); }
};

}  // namespace

TEST_F(ThiefCatch, ATapCatchesTheThiefAndFillsTheNextCardOnce) {
  test::tapWorld(gw.world(), t.runner->transform.position() + eng::vec3(1.5f, 0, 0));
  EXPECT_FALSE(t.run->Collided) << "beside it";
  gw.clearTrace();
  press();
  EXPECT_TRUE(t.run->Collided);
  EXPECT_EQ(gm.Count, 2);
  EXPECT_TRUE(filled(1));
  EXPECT_FALSE(filled(2));
  const std::vector<SoundOp> ops = gw.sounds();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0], (SoundOp{"effectSource", "PlayEffect", "tapDino"}));
  EXPECT_EQ(ops[1].op, "PlayRandomVO");
  EXPECT_EQ(t.figure->transform.parent(), &object("Body").transform);
  EXPECT_TRUE(t.figure->activeSelf());
  EXPECT_TRUE(object("Thief/Stars").activeSelf());
  EXPECT_FALSE(t.runner->activeSelf());
  EXPECT_FALSE(t.runner->GetComponent<eng::Animator>()->enabled());
  EXPECT_FALSE(t.runner->GetComponent<eng::BoxCollider2D>()->enabled());
  // Where the thief stood, and with it shown again, a tap catches nothing more.
  t.runner->SetActive(true);
  test::tapObject(gw.world(), *t.runner);
  EXPECT_EQ(gm.Count, 2);
  EXPECT_EQ(count("tapDino"), 1);
}

TEST_F(ThiefCatch, TheFigureRisesShrinksJumpsIntoTheCarAndTheCarReacts) {
  press();
  const eng::vec3 start = figure();
  until(0.22);
  EXPECT_FLOAT_EQ(figure().y, start.y) << "the rise starts at 0.25 s";
  until(0.45);
  EXPECT_NEAR(figure().y, start.y + 0.5f, 0.06f) << "linear";
  until(0.62);
  EXPECT_FLOAT_EQ(t.figure->transform.localScale.x, 1);
  until(0.75);
  EXPECT_NEAR(figure().y, start.y + 1, 1e-4f);
  EXPECT_LT(t.figure->transform.localScale.x, 1) << "shrinking from 0.65 s";
  const eng::vec3 top = figure();
  until(0.83);
  EXPECT_EQ(figure(), top) << "the jump starts at 0.85 s";
  until(0.95);
  EXPECT_NE(figure(), top);
  until(1.22);
  EXPECT_TRUE(t.figure->activeSelf());
  until(1.28);
  EXPECT_FALSE(t.figure->activeSelf()) << "hidden at 1.25 s";
  EXPECT_FALSE(reacted());
  until(1.30);
  EXPECT_FALSE(reacted());
  EXPECT_FALSE(shown("CarParticles"));
  until(1.40);
  EXPECT_TRUE(reacted()) << "the car reacts at 1.35 s, after the figure has gone";
  EXPECT_TRUE(shown("CarParticles"));
  until(1.80);
  EXPECT_TRUE(shown("CarParticles"));
  until(1.90);
  EXPECT_FALSE(shown("CarParticles"));
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// A press that lands on a UI element (the gas button, a card of the row) belongs to it, as
// the engine's pointer dispatch has it: a thief behind it is not caught by the same press.
TEST(ThiefBehindTheUi, IsNotCaughtByAPressOnTheElement) {
  for (const char* element : {"Gas", "Card2"}) {
    for (bool first : {true, false}) {
      SCOPED_TRACE(std::string(element) + (first ? ", the first thief" : ", a road thief"));
      ChaseWorld w;
      eng::GameObject* thief = nullptr;
      if (first) {
        w.toFirstThief();
        thief = &w.object("FirstThief");
      } else {
        w.toDriving();
        thief = test::addRoadThief(w.gw.world(), "Thief", 3, {3}).runner;
        w.gw.frames(2);
      }
      eng::GameObject& ui = w.object(element);
      ui.SetActive(true);
      eng::vec3 at = ui.transform.position();
      at.z = 0;
      thief->transform.setPosition(at);
      const int count = w.gm.Count;
      test::tapObject(w.gw.world(), ui);
      EXPECT_EQ(w.gm.Count, count);
      // Beside the element the same thief is caught.
      const eng::vec3 below = at - eng::vec3(0, 1.6f, 0);
      thief->transform.setPosition(below);
      test::tapWorld(w.gw.world(), below - eng::vec3(0, 0.7f, 0));
      EXPECT_EQ(w.gm.Count, count + 1);
    }
  }
}

// The car drives on while the caught figure rises and jumps: the figure lands in the car
// where the car is at the landing, not where it was when the jump began.
TEST_F(ThiefCatch, TheFigureLandsInTheCarThatDroveOn) {
  for (const char* part : {"PoliceCar/Car", "PoliceCar/WheelBack", "PoliceCar/WheelFront"}) {
    eng::Rigidbody2D& rb = *gw->findAny(part)->GetComponent<eng::Rigidbody2D>();
    rb.setBodyType(eng::RigidbodyType2D::Kinematic);
    rb.setVelocity({8, 0});
  }
  press();
  eng::Transform& body = object("Body").transform;
  const float bodyX = body.position().x;
  until(1.2);
  EXPECT_GT(body.position().x, bodyX + 8) << "the car has driven on";
  EXPECT_LT(std::abs(figure().x - body.position().x), 1.5f) << "the figure goes with it";
  until(1.40);
  const eng::vec3 landed = t.figure->transform.position();
  EXPECT_NEAR(landed.x, body.position().x, 0.05f);
  EXPECT_NEAR(landed.y, body.position().y, 0.05f);
  EXPECT_TRUE(reacted());
}

// The hop into the car is as high in the world on a car body drawn at half size.
TEST(ThiefCatchHop, IsAsHighOnAScaledCarBody) {
  float peaks[2] = {};
  for (int k = 0; k < 2; ++k) {
    ChaseWorld w;
    w.toDriving();
    w.object("Body").transform.setLocalScale(eng::vec3(k == 0 ? 1.0f : 0.5f));
    RoadThief t = test::addRoadThief(w.gw.world(), "Thief", 3, {3});
    w.gw.seconds(3.1);
    test::tapObject(w.gw.world(), *t.runner);
    w.gw.seconds(0.8);
    const float top = t.figure->transform.position().y;
    float peak = top;
    for (int f = 0; f < 40; ++f) {
      w.gw.frames(1);
      peak = std::max(peak, t.figure->transform.position().y);
    }
    peaks[k] = peak - top;
  }
  EXPECT_GT(peaks[0], 0.5f);
  EXPECT_NEAR(peaks[1], peaks[0], 0.05f);
}
