// Coin and fuel pickups on the road, and the roof trigger that loses the run on the ground.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/driving/DeadTrigger.h"
#include "game/driving/ScoreItem.h"
#include "tests/game/driving/run_fixture.h"

using namespace rt;
using test::RunScene;

namespace {

// A solid box on a floating dynamic body, parked far away until the test moves it in.
eng::GameObject& addMover(eng::World& w, const std::string& name, const std::string& tag, bool trigger) {
  eng::GameObject& o = w.createObject(name);
  o.tag = tag;
  // At y = 20 the box is clear of the pickup at (10, 5) and of the long road in the roof tests,
  // which spans x -50 to 50 but tops out at y = 0.
  o.transform.setLocalPosition({-50, 20, 0});
  // Without gravity the body stays where a test puts it, instead of falling out of contact during
  // the frames that follow.
  o.AddComponent<eng::Rigidbody2D>().setGravityScale(0);
  o.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1}).setIsTrigger(trigger);
  return o;
}

// Each test calls make() first: it loads the run and adds the pickup and its collector. A test
// then brings the two together, through collect() or by hand. item and collector point into the
// world held by s, so they are only good until s is replaced, and make() has to run again after
// that.
struct Pickup : ::testing::Test {
  RunScene s;
  ScoreItem* item = nullptr;
  eng::GameObject* collector = nullptr;

  void make(ScoreType type, int score, const std::string& collectorTag = "CoinTrigger") {
    // Stored before start() so that the manager begins with 40 coins, the base of the totals
    // expected below.
    s.gw->prefs().SetInt("Coins", 40);
    s.start(0);
    s.gw->build([&] {
      eng::GameObject& o = s.gw->createObject("Pickup");
      o.transform.setLocalPosition({10, 5, 0});
      o.AddComponent<eng::SpriteRenderer>();
      o.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1}).setIsTrigger(true);
      item = &o.AddComponent<ScoreItem>();
      item->type = type;
      item->Score = score;
      collector = &addMover(s.gw.world(), "CarPickupTrigger", collectorTag, false);
    });
    s.gw.frames(2);
    // Set once the run is going, to a value that differs from the 100 a fuel pickup leaves.
    s.run().TotalFuel = 7;
  }
  // Steps one frame at a time and stops as soon as Fade is set, so the caller measures from the
  // start of the fade. The 5 s limit ends the loop if the touch never registers.
  void collect() {
    collector->transform.setLocalPosition({10, 5, 0});
    while (!item->Fade && s.gw->time().time() < 5) s.gw.frames(1);
  }
};

}  // namespace

TEST_F(Pickup, CoinsAndFuelThroughTheRunManager) {
  struct Case {
    ScoreType type;
    int score;
    const char* tag;
    int coins;
    float fuel;
    bool collected;
  };
  // Coins add to the saved 40: 40 + 100 = 140 and 40 + 25 = 65. Fuel ends at 100 whatever its
  // Score, here 500, and leaves the coins alone. A collector with another tag changes nothing.
  const Case cases[] = {
      {ScoreType::Coin, 100, "CoinTrigger", 140, 7, true},
      {ScoreType::Coin, 25, "CoinTrigger", 65, 7, true},
      {ScoreType::Fuel, 500, "CoinTrigger", 40, 100, true},
      {ScoreType::Coin, 100, "Player", 40, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.score << " " << c.tag);
    RunScene fresh;
    // The fixture has one scene for the whole test, so each case swaps in a new one; the previous
    // world dies with fresh at the end of the round.
    std::swap(s, fresh);
    make(c.type, c.score, c.tag);
    EXPECT_FALSE(item->updating()) << "nothing to do each frame while it waits";
    collector->transform.setLocalPosition({10, 5, 0});
    s.gw.seconds(0.1);
    EXPECT_EQ(s.run().coins(), c.coins);
    EXPECT_EQ(s.gw->prefs().GetInt("Coins"), c.coins);
    EXPECT_EQ(s.run().TotalFuel, c.fuel);
    EXPECT_EQ(item->Fade, c.collected);
    EXPECT_EQ(item->canCompute, c.collected);
    EXPECT_EQ(item->updating(), c.collected);
    if (!c.collected) {
      EXPECT_EQ(item->transform().position(), eng::vec3(10, 5, 0)) << "it waits on the road";
    }
  }
}

TEST_F(Pickup, FloatsUpAndFadesOutThenIsGone) {
  make(ScoreType::Coin, 100);
  collect();
  const double t0 = s.gw->time().time();
  const float y0 = item->transform().position().y;
  const float a0 = item->sprite->material.color.a;
  // 12 frames are about 0.2 s, so the pickup rises about 3.2 units and loses about 0.46 of alpha.
  s.gw.frames(12);
  const double dt = s.gw->time().time() - t0;
  EXPECT_NEAR(item->transform().position().y - y0, 7 * 2.3 * dt, 1e-3) << "16.1 units a second";
  EXPECT_NEAR(item->sprite->material.color.a, a0 - 2.3 * dt, 1e-3);
  EXPECT_EQ(item->sprite->material.color.r, 1);
  while (s.gw->find("Pickup") && s.gw->time().time() < t0 + 2) s.gw.frames(1);
  // The loop above gives up 2 s after t0, so a pickup that never goes fails the upper bound
  // instead of hanging the test.
  const double gone = s.gw->time().time() - t0;
  // Full alpha lasts 1 / 2.3 = 0.435 s; the bounds leave about two frames on either side.
  EXPECT_GT(gone, 0.40);
  EXPECT_LT(gone, 0.48) << "about 0.43 s, a frame after the alpha reaches 0";
}

TEST_F(Pickup, ATouchWhileFloatingAwayGivesAgain) {
  make(ScoreType::Coin, 100);
  collect();
  EXPECT_EQ(s.run().coins(), 140);
  // Called directly because the collector already overlaps the pickup and physics reports an enter
  // only once. Fade does not block the second award: 140 + 100 = 240.
  item->OnTriggerEnter2D(*collector->findComponent<eng::Collider2D>());
  EXPECT_EQ(s.run().coins(), 240);
}

namespace {

struct Roof : ::testing::Test {
  RunScene s;
  DeadTrigger* roof = nullptr;
  eng::GameObject* roofObject = nullptr;

  // The road is one long collider, or (tiles) two of 4 m that overlap by 0.1 m about x = 1.
  void make(const std::string& groundTag = "Ground", bool tiles = false) {
    s.start(0);
    s.gw->build([&] {
      // Each piece is 2 m high and centred at y = -1, which puts its top at y = 0.
      auto piece = [&](const char* name, float x, float width) {
        eng::GameObject& g = s.gw->createObject(name);
        g.tag = groundTag;
        g.transform.setLocalPosition({x, -1, 0});
        g.AddComponent<eng::BoxCollider2D>(eng::vec2{width, 2});
      };
      if (tiles) {
        // The first tile spans x -2.95 to 1.05 and the second 0.95 to 4.95.
        piece("Road0", -0.95f, 4);
        piece("Road1", 2.95f, 4);
      } else {
        piece("Road", 0, 100);
      }
      roofObject = &addMover(s.gw.world(), "Roof", "Untagged", true);
      roof = &roofObject->AddComponent<DeadTrigger>();
    });
    s.gw.frames(2);
  }
  void onGround(bool on, float x = 0) {
    // On the ground the 1 m roof box is centred on the road's surface and sinks half a metre in;
    // at y = 10 it is well clear.
    roofObject->transform.setLocalPosition(on ? eng::vec3(x, 0, 0) : eng::vec3(x, 10, 0));
    s.gw.frames(3);
  }
  bool lostShown() { return s.shown("Canvas/YouLost"); }
};

}  // namespace

TEST_F(Roof, StayingOnTheRoofLosesTheRunAfterThreeSeconds) {
  make();
  onGround(true);
  EXPECT_TRUE(s.run().isDead);
  EXPECT_TRUE(roof->enter);
  // The touch is about 0.05 s old here, so this stops near 2.85 s and the next step passes 3 s.
  s.gw.seconds(2.8);
  EXPECT_FALSE(lostShown());
  s.gw.seconds(0.3);
  EXPECT_TRUE(lostShown());
  EXPECT_EQ(s.gw->time().timeScale(), 0) << "the game freezes";
}

TEST_F(Roof, RightingTheCarWithinTheWaitCancelsTheLoss) {
  make();
  onGround(true);
  s.gw.seconds(1);
  onGround(false);
  EXPECT_FALSE(s.run().isDead);
  EXPECT_FALSE(roof->enter);
  // Runs well past the moment the cancelled wait would have ended.
  s.gw.seconds(3);
  EXPECT_FALSE(lostShown());
  EXPECT_EQ(s.gw->time().timeScale(), 1);
}

TEST_F(Roof, ATouchDownAfterLiftingOffWaitsItsFullTime) {
  make();
  onGround(true);
  s.gw.seconds(1);
  onGround(false);
  s.gw.seconds(1);
  onGround(true);  // the first wait ends 1 s from here: it belongs to the spell that ended
  // About 3.1 s after the first touch and 1.1 s after the second. isDead is set again by now, so a
  // first wait that looked only at that flag would show the menu here.
  s.gw.seconds(1.1);
  EXPECT_FALSE(lostShown());
  s.gw.seconds(2);
  EXPECT_TRUE(lostShown());
}

// The roof lies across two road tiles, then slides off the first one onto the second: it
// never left the ground, so the run is lost 3 s after it first touched.
TEST_F(Roof, SlidingFromOneTileOntoTheNextStillLosesTheRun) {
  make("Ground", true);
  onGround(true, 1);
  EXPECT_EQ(roof->groundContacts(), 2);
  s.gw.seconds(1);
  // At x = 1 the roof spanned 0.5 to 1.5 and lay on both tiles; at 3.5 it spans 3 to 4, on the
  // second alone.
  onGround(true, 3.5f);
  EXPECT_EQ(roof->groundContacts(), 1);
  EXPECT_TRUE(s.run().isDead) << "still on the second tile";
  EXPECT_TRUE(roof->enter);
  // Stops near 2.9 s after the first touch. A wait restarted by the slide would still have about a
  // second to go after the next step.
  s.gw.seconds(1.8);
  EXPECT_FALSE(lostShown());
  s.gw.seconds(0.3);
  EXPECT_TRUE(lostShown());
}

TEST_F(Roof, OffEveryTileTheLossIsCancelled) {
  make("Ground", true);
  onGround(true, 1);
  s.gw.seconds(1);
  onGround(false, 1);
  EXPECT_FALSE(s.run().isDead);
  EXPECT_FALSE(roof->enter);
  s.gw.seconds(3);
  EXPECT_FALSE(lostShown());
}

TEST_F(Roof, OnlyGroundCounts) {
  make("Ramp");
  onGround(true);
  EXPECT_FALSE(s.run().isDead);
  // Longer than the 3 s wait, so a sequence started by mistake would show.
  s.gw.seconds(3.5);
  EXPECT_FALSE(lostShown());
}
