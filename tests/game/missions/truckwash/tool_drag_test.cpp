// The wash's tools: held they follow the finger inside their limits, let go they are back
// at once where they were taken, their hints come back by timer, and once finished nothing
// moves them.
#include <gtest/gtest.h>

#include "tests/game/missions/truckwash/truckwash_fixture.h"

namespace rt::test {
namespace {

TEST(TruckWashTool, TheReleasePutsItBackAtOnceAndTheHintReturnsAfter3s) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  const eng::vec3 home = s.obj("FoamGun").transform.position();
  s.pressAndDragWorld("FoamGun", {{2, 2, 0}});
  EXPECT_NEAR(s.obj("FoamGun").transform.position().x, 2, 0.05);
  EXPECT_TRUE(s.shown("FoamGun/Part1"));
  EXPECT_TRUE(s.obj("FoamGun/Spray").findComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(s.obj("FoamGun/Part3").findComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(s.shown("GunHint2"));
  EXPECT_TRUE(s.loopPlaying());
  release(s.w(), s.screenAtWorld({2, 2, 0}));
  EXPECT_NEAR(glm::length(s.obj("FoamGun").transform.position() - home), 0, 1e-4);
  EXPECT_FALSE(s.loopPlaying());
  EXPECT_FALSE(s.shown("FoamGun/Part1"));
  EXPECT_FALSE(s.obj("FoamGun/Spray").findComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(s.shown("GunHint1"));
  s.gw.seconds(2.9);
  EXPECT_FALSE(s.shown("GunHint1"));
  s.gw.seconds(0.2);
  EXPECT_TRUE(s.shown("GunHint1"));
}

TEST(TruckWashTool, APressWithin3sKeepsTheHintAway) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  tap(s.w(), s.screenOf("FoamGun"));
  s.gw.seconds(2);
  press(s.w(), s.screenOf("FoamGun"));
  s.gw.seconds(1.5);
  EXPECT_FALSE(s.shown("GunHint1"));
  release(s.w(), s.screenOf("FoamGun"));
  s.gw.seconds(2.9);
  EXPECT_FALSE(s.shown("GunHint1"));
  s.gw.seconds(0.2);
  EXPECT_TRUE(s.shown("GunHint1"));
}

TEST(TruckWashTool, ThePressHintShowsFor2s) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  press(s.w(), s.screenOf("FoamGun"));
  EXPECT_TRUE(s.shown("GunHint2"));
  s.gw.seconds(1.9);
  EXPECT_TRUE(s.shown("GunHint2"));
  s.gw.seconds(0.2);
  EXPECT_FALSE(s.shown("GunHint2"));
  release(s.w(), s.screenOf("FoamGun"));
}

// Where the sprayer may go (its limits) and where the brush may (sideways on y = 0).
TEST(TruckWashTool, EachToolKeepsToItsLimits) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  struct Case {
    eng::vec3 to, want;
  };
  const Case gun[] = {{{-8, 4.4f, 0}, {-5, 3.7f, 0}}, {{8.9f, -4.9f, 0}, {8.9f, -4.5f, 0}}, {{1, 1, 0}, {1, 1, 0}}};
  for (const Case& c : gun) {
    s.pressAndDragWorld("FoamGun", {c.to});
    EXPECT_NEAR(glm::length(s.obj("FoamGun").transform.position() - c.want), 0, 0.05) << c.to.x << "," << c.to.y;
    release(s.w(), s.screenAtWorld(c.to));
  }
  s.hit(0, 3);
  s.gw.seconds(5 + 2.1);
  const Case brush[] = {{{-9.4f, 3, 0}, {-8, 0, 0}}, {{9.4f, -3, 0}, {8.5f, 0, 0}}, {{2, 2, 0}, {2, 0, 0}}};
  for (const Case& c : brush) {
    s.pressAndDragWorld("Brush", {c.to});
    EXPECT_NEAR(glm::length(s.obj("Brush").transform.position() - c.want), 0, 0.05) << c.to.x << "," << c.to.y;
    release(s.w(), s.screenAtWorld(c.to));
  }
}

TEST(TruckWashTool, APlacedToolTakesNoInputAndItsHintsStay) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  s.gun().placed = true;
  const eng::vec3 at = s.obj("FoamGun").transform.position();
  s.pressAndDragWorld("FoamGun", {{1, 1, 0}});
  EXPECT_NEAR(glm::length(s.obj("FoamGun").transform.position() - at), 0, 1e-5);
  EXPECT_FALSE(s.shown("GunHint2"));
  EXPECT_FALSE(s.loopPlaying());
  EXPECT_FALSE(s.obj("FoamGun/Spray").findComponent<eng::ParticleSystem>()->isPlaying());
  release(s.w(), s.screenAtWorld({1, 1, 0}));
  s.gw.seconds(3.5);
  EXPECT_FALSE(s.shown("GunHint1"));
  EXPECT_FALSE(s.shown("GunHint2"));
}

TEST(TruckWashTool, NoInputWhilePaused) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  GameManager::Instance().ForPause = true;
  const eng::vec3 at = s.obj("FoamGun").transform.position();
  s.pressAndDragWorld("FoamGun", {{1, 1, 0}});
  EXPECT_NEAR(glm::length(s.obj("FoamGun").transform.position() - at), 0, 1e-5);
  EXPECT_FALSE(s.loopPlaying());
  release(s.w(), s.screenAtWorld({1, 1, 0}));
  GameManager::Instance().ForPause = false;
}

// Held through the end of its phase: the phase end stops the loop and the spray, and the
// late release changes nothing.
TEST(TruckWashTool, HeldThroughThePhaseEndNothingPlaysOn) {
  WashScene s;
  s.gw.seconds(kSprayerReady);
  s.pressAndDragWorld("FoamGun", {{1.0f, kWashSpotY, 0}});
  s.gw.seconds(1.5);
  ASSERT_TRUE(s.wash().foamEndScheduled());
  EXPECT_TRUE(s.loopPlaying());
  s.gw.seconds(5);
  EXPECT_FALSE(s.loopPlaying());
  EXPECT_FALSE(s.obj("FoamGun/Spray").findComponent<eng::ParticleSystem>()->isPlaying());
  release(s.w(), s.screenAtWorld({1.0f, kWashSpotY, 0}));
  EXPECT_FALSE(s.loopPlaying());
  // The brush then works as ever, and its own end stops its loop while it is held.
  s.gw.seconds(2.2);
  s.pressAndDragWorld("Brush", {{3.5f, 0, 0}, {-3.2f, 0, 0}});
  EXPECT_TRUE(s.loopPlaying());
  s.gw.seconds(5.1);
  EXPECT_TRUE(s.brush().placed);
  EXPECT_FALSE(s.loopPlaying());
  release(s.w(), s.screenAtWorld({-3.2f, 0, 0}));
  EXPECT_FALSE(s.loopPlaying());
}

}  // namespace
}  // namespace rt::test
