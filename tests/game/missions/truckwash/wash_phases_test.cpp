// The wash's spots and phases: the foam fills a spot in three hits, one full spot ends the
// foam phase 5 s later with every spot foamed and the brush coming, each spot needs two
// brush passes, dirt never reacts to the brush, and a phase end waits for the one running.
#include <gtest/gtest.h>

#include "tests/game/missions/truckwash/truckwash_fixture.h"

namespace rt::test {
namespace {

TEST(TruckWashArrival, TheTruckDrivesInAndTheSprayerFollows) {
  WashScene s;
  EXPECT_TRUE(s.shown("Truck/Smoke"));
  EXPECT_EQ(s.wash().target, 3);
  s.gw.seconds(2.05);
  EXPECT_NEAR(s.obj("Truck").transform.position().x, 0, 1e-3);
  EXPECT_FALSE(s.shown("Truck/Smoke"));
  EXPECT_FALSE(s.obj("FoamGun").findComponent<eng::BoxCollider2D>()->enabled());
  s.gw.seconds(kSprayerReady - 2.05);
  EXPECT_NEAR(s.obj("FoamGun").transform.position().x, kSprayerHomeX, 1e-3);
  EXPECT_TRUE(s.obj("FoamGun").findComponent<eng::BoxCollider2D>()->enabled());
  EXPECT_TRUE(s.shown("indifoam"));
  EXPECT_TRUE(s.shown("indirt"));
  EXPECT_EQ(s.w().prefs().GetInt("Sounds27"), 1);
  EXPECT_EQ(s.w().prefs().GetInt("Sounds28"), 1);
  s.gw.seconds(2.1);
  EXPECT_FALSE(s.shown("indifoam"));
}

// Hits on a fresh spot, one after another: what the spot shows and whether it is counted.
TEST(TruckWashSpot, TheThirdSprayHitCountsItAndLaterHitsDoNothing) {
  WashScene s;
  struct Step {
    float alpha;
    bool full;
  };
  const Step after[] = {{0.6f, false}, {1.2f, false}, {1.2f, true}, {1.2f, true}};
  for (const Step& want : after) {
    s.hit(1, 1);
    EXPECT_NEAR(s.spot(1).alpha(), want.alpha, 1e-5);
    EXPECT_EQ(s.spot(1).IsSpraying, want.full);
    EXPECT_EQ(s.obj("Truck/Spots/Spot1").layer, want.full ? 8 : 0);
    EXPECT_EQ(s.wash().foamEndScheduled(), want.full);
  }
  // Counted once: the overlays fade by one step only.
  EXPECT_NEAR(s.overlay("Burned"), 0.99f, 1e-5);
  EXPECT_NEAR(s.overlay("Dirt"), 0.99f, 1e-5);
}

TEST(TruckWashSpot, TheSprayReachesASpotThroughItsParticles) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  // The sprayer held just right of the middle spot: the spray flies left through it.
  s.pressAndDragWorld("FoamGun", {{1.0f, kWashSpotY, 0}});
  s.gw.seconds(1.5);
  EXPECT_TRUE(s.spot(1).IsSpraying);
  EXPECT_TRUE(s.wash().foamEndScheduled());
  EXPECT_TRUE(s.obj("Splash").findComponent<eng::ParticleSystem>()->isAlive());
  release(s.w(), s.screenOf("FoamGun"));
}

TEST(TruckWashPhases, OneFullSpotIsEnoughAndTheTimerRunsFromTheFirst) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  s.hit(0, 3);
  s.gw.seconds(3);
  s.hit(1, 3);  // a later success does not put the end off
  s.gw.seconds(1.95);
  EXPECT_FALSE(s.gun().placed);
  EXPECT_NEAR(s.spot(2).alpha(), 0, 1e-5);
  s.gw.seconds(0.1);
  EXPECT_TRUE(s.gun().placed);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.spot(i).alpha(), 1, 1e-5) << i;
    EXPECT_TRUE(s.spot(i).IsSpraying) << i;
    EXPECT_EQ(s.obj("Truck/Spots/Spot" + std::to_string(i)).layer, 8) << i;
    EXPECT_TRUE(s.obj("Truck/Spots/Spot" + std::to_string(i)).findComponent<eng::BoxCollider2D>()->isTrigger()) << i;
  }
  EXPECT_NEAR(s.overlay("Broken"), 0.3f, 1e-5);
  EXPECT_FALSE(s.obj("FoamGun/Spray").findComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(s.shown("inditruck"));
  EXPECT_TRUE(s.wash().isDone());
  // The sprayer parks below, then leaves as the brush comes in.
  s.gw.seconds(1.05);
  EXPECT_NEAR(s.obj("FoamGun").transform.position().y, -3.62f, 1e-3);
  EXPECT_TRUE(s.shown("Brush"));
  s.gw.seconds(1.05);
  EXPECT_NEAR(s.obj("Brush").transform.position().x, kBrushHomeX, 1e-3);
  EXPECT_TRUE(s.obj("Brush").findComponent<eng::BoxCollider2D>()->enabled());
  EXPECT_TRUE(s.shown("indilt"));
  EXPECT_TRUE(s.shown("BrushHint1"));
  EXPECT_TRUE(s.shown("BrushHint2"));
  EXPECT_EQ(s.w().prefs().GetInt("Sounds29"), 1);
  EXPECT_TRUE(s.wash().isDone());  // until the sprayer is off at x 20
  s.gw.seconds(1.0);
  EXPECT_FALSE(s.wash().isDone());
  EXPECT_NEAR(s.obj("FoamGun").transform.position().x, 20, 1e-3);
}

// The brush dragged right from its place at x -7 over the three spots and back again.
TEST(TruckWashBrush, EverySpotNeedsTwoPassesAndTheFirstCountedStartsTheEnd) {
  WashScene s;
  s.fillAndWaitForBrush();
  s.pressAndDragWorld("Brush", {{3.5f, 0, 0}});
  s.gw.frames(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.spot(i).alpha(), 0, 1e-5) << i;
    EXPECT_FALSE(s.spot(i).Isbrushing) << i;
  }
  EXPECT_FALSE(s.wash().brushEndScheduled());
  EXPECT_TRUE(s.shown("Brush/Suds"));
  EXPECT_TRUE(s.obj("Brush").findComponent<eng::Animator>()->enabled());
  s.dragOn({{-3.2f, 0, 0}});  // back to the left
  s.gw.frames(3);
  const float wiped = s.overlay("Dirt");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.spot(i).Isbrushing) << i;
  EXPECT_TRUE(s.wash().brushEndScheduled());
  EXPECT_TRUE(s.obj("Bubbles").findComponent<eng::ParticleSystem>()->isPlaying());
  // At the brush as it met the last spot it counted, the left one.
  EXPECT_NEAR(s.obj("Bubbles2").transform.position().x, kWashSpotX[0], 0.8);
  EXPECT_NEAR(wiped, 0.3f - 3 * 0.01f, 1e-4);
  // Counted spots take no more passes.
  s.dragOn({{3.5f, 0, 0}});
  s.gw.frames(3);
  EXPECT_NEAR(s.overlay("Dirt"), wiped, 1e-6);
  release(s.w(), s.screenAtWorld({3.5f, 0, 0}));
}

TEST(TruckWashBrush, ADirtSpotNeverTakesTheBrush) {
  WashScene s(WashOptions{.dirtSpot = true});
  s.fillAndWaitForBrush();
  s.pressAndDragWorld("Brush", {{3.5f, 0, 0}, {-3.2f, 0, 0}, {3.5f, 0, 0}});
  s.gw.frames(3);
  EXPECT_NEAR(s.spot(2).alpha(), 1, 1e-5);
  EXPECT_FALSE(s.spot(2).Isbrushing);
  EXPECT_TRUE(s.spot(1).Isbrushing);
  release(s.w(), s.screenOf("Brush"));
}

TEST(TruckWashBrush, TheEndCleansTheTruckAndItDrivesOff) {
  WashScene s;
  s.fillAndWaitForBrush();
  s.gw.seconds(1.0);  // the sprayer is off
  s.pressAndDragWorld("Brush", {{3.5f, 0, 0}, {-3.2f, 0, 0}});
  release(s.w(), s.screenOf("Brush"));
  s.gw.seconds(5.0);
  EXPECT_TRUE(s.brush().placed);
  EXPECT_TRUE(s.shown("Truck/Smoke"));
  EXPECT_FALSE(s.shown("indilt"));
  EXPECT_FALSE(s.shown("indibrush"));
  for (const char* o : {"Burned", "Broken", "Dirt"}) EXPECT_NEAR(s.overlay(o), 0, 1e-6) << o;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.spot(i).alpha(), 0, 1e-6) << i;
  EXPECT_TRUE(s.obj("Brush").findComponent<eng::Animator>()->enabled());
  s.gw.seconds(3.1);
  EXPECT_NEAR(s.obj("Brush").transform.position().x, -20, 1e-3);
  s.gw.seconds(3.6);
  EXPECT_NEAR(s.obj("Truck").transform.position().x, 20, 1e-3);
  EXPECT_FALSE(s.wash().isDone());
}

TEST(TruckWashPhases, TheBrushingEndComes5sAfterTheFirstCountedSpot) {
  WashScene s;
  s.fillAndWaitForBrush();
  s.gw.seconds(1.0);  // the sprayer is off
  s.wash().OnBrushing();
  s.gw.seconds(3);
  s.wash().OnBrushing();  // a later spot does not put the end off
  s.gw.seconds(1.9);
  EXPECT_FALSE(s.brush().placed);
  s.gw.seconds(0.2);
  EXPECT_TRUE(s.brush().placed);
}

TEST(TruckWashPhases, TheBrushingEndWaitsForTheFoamEndRunning) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  s.hit(0, 3);
  s.gw.seconds(5.5);  // the foam end runs until the sprayer is off, 3 s after it began
  ASSERT_TRUE(s.wash().isDone());
  s.wash().Afterbrush();
  EXPECT_FALSE(s.brush().placed);
  EXPECT_FALSE(s.shown("Truck/Smoke"));
  EXPECT_NEAR(s.overlay("Dirt"), 0.3f, 1e-5);
  s.gw.seconds(3);
  ASSERT_FALSE(s.wash().isDone());
  s.wash().Afterbrush();
  EXPECT_TRUE(s.brush().placed);
  EXPECT_TRUE(s.shown("Truck/Smoke"));
}

}  // namespace
}  // namespace rt::test
