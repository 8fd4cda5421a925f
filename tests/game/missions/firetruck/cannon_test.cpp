// The water cannon: presses count on the armed floor only, the aim is taken once per press,
// and while the game is paused neither presses nor releases are handled.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/missions/firetruck/mission_fixture.h"
#include "tests/support/pointer.h"

using namespace rt;
using test::MissionWorld;
using test::SoundOp;

namespace {

// At the first floor, with the second floor's box moved into view (still switched off).
struct Cannon : ::testing::Test, MissionWorld {
  // Both point into the loaded scene and are valid only while it stays loaded.
  eng::ParticleSystem* jet = nullptr;
  eng::GameObject* nozzle = nullptr;

  void SetUp() override {
    open();
    untilFirstFloor();
    // This is the very point the "not yet armed" case presses, so that press meets the second
    // floor's place and not empty sky.
    mission().BuildingChoosed[1]->transform.setLocalPosition({271, 4.5f, 0});
    jet = object("Jet").GetComponent<eng::ParticleSystem>().get();
    nozzle = &object("Nozzle");
    gw.clearTrace();
  }
  eng::vec2 screen(eng::vec3 world) { return test::screenPointOfWorld(gw.world(), world); }
  // A running total since SetUp cleared the trace, so tests compare it before and after a press.
  int showers() {
    int n = 0;
    for (const SoundOp& s : gw.sounds()) n += s == SoundOp{"effectSource", "PlayEffect", "waterShower"};
    return n;
  }
  // The direction of the nozzle's right axis in degrees, from -180 to 180: an axis of (0, 1) gives
  // 90.
  float aimDegrees() {
    const eng::vec3 r = nozzle->transform.right();
    return std::atan2(r.y, r.x) * 180 / 3.14159265f;
  }
  // The angle from the nozzle to a point, on the same scale as aimDegrees() so the two can be
  // compared directly.
  float degreesTowards(eng::vec3 p) {
    const eng::vec3 n = nozzle->transform.position();
    return std::atan2(p.y - n.y, p.x - n.x) * 180 / 3.14159265f;
  }
};

}  // namespace

TEST_F(Cannon, OnlyAPressOnTheArmedFloorStartsTheJetAndAims) {
  struct Case {
    const char* where;
    eng::vec3 point;
    bool jets;
  };
  const Case cases[] = {
      {"the burning floor", {272.5f, 1.5f, 0}, true},
      {"a floor not yet armed", {271, 4.5f, 0}, false},
      {"the sky beside the building", {262, 1.5f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Hand and nozzle are put back each round, since the previous press hid the one and may have
    // turned the other.
    object("BuildingHand").SetActive(true);
    nozzle->transform.setEulerAngles({0, 0, 0});
    const int before = showers();
    test::press(gw.world(), screen(c.point));
    EXPECT_EQ(showers(), before + 1) << "every press sounds";
    EXPECT_FALSE(object("BuildingHand").activeSelf()) << "and hides the hand";
    EXPECT_EQ(jet->isPlaying(), c.jets);
    if (c.jets)
      EXPECT_NEAR(aimDegrees(), degreesTowards(c.point), 0.5f);
    else
      EXPECT_NEAR(aimDegrees(), 0, 1e-3f) << "no turn";
    // Holding and moving keeps the aim; letting go stops the jet.
    const float aim = aimDegrees();
    // A point far from all three targets, so a jet that followed the pointer would visibly change
    // its angle.
    test::moveTo(gw.world(), screen({262, -3, 0}));
    EXPECT_NEAR(aimDegrees(), aim, 1e-3f);
    test::release(gw.world(), screen({262, -3, 0}));
    EXPECT_FALSE(jet->isPlaying());
  }
}

TEST_F(Cannon, WhilePausedNeitherPressNorReleaseCounts) {
  const eng::vec3 onFloor{270, 1, 0};
  test::press(gw.world(), screen(onFloor));
  ASSERT_TRUE(jet->isPlaying());
  // Paused with the jet running, so the ignored release has something to leave on.
  gm.ForPause = true;
  test::release(gw.world(), screen(onFloor));
  EXPECT_TRUE(jet->isPlaying()) << "a release during the pause leaves the jet on";
  // Shown again so that a press handled during the pause would be noticed by its hiding the hand.
  object("BuildingHand").SetActive(true);
  const int before = showers();
  test::press(gw.world(), screen(onFloor));
  EXPECT_EQ(showers(), before);
  EXPECT_TRUE(object("BuildingHand").activeSelf());
  gm.ForPause = false;
  test::release(gw.world(), screen(onFloor));
  EXPECT_FALSE(jet->isPlaying()) << "the first release after the pause stops it";
}
