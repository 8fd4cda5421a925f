// The pony rescue's opening: the sail to the rock, the impact with its shake, the pony's
// jump and fall, the picture, and the rescue scene opened directly.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/missions/boat/boatCollision.h"
#include "tests/game/missions/boat/boat_fixture.h"

using namespace rt;
using test::SoundOp;

namespace {

// Each test gets a fresh world holding only the intro scene. The build list has to be set before
// the load, because the scene is looked up there by its index, and the one frame afterwards lets
// the scene start before a test looks at it.
struct PonyIntro : ::testing::Test {
  test::GameWorld gw;
  PonyIntro() {
    gw->setBuildList(test::listWith({scene::PonyIntro.index}, test::buildIntro));
    gw->loadSceneNow(scene::PonyIntro.index);
    gw.frames(1);
  }
  eng::GameObject& object(const std::string& n) { return test::objectNamed(gw.world(), n); }
};

}  // namespace

// The waits add up along one timeline, so changing one moves every later check. From the 8 s
// impact they run to about 8.05, 8.25, 8.75, 11.65, 11.85 and 12.85 s. Several events are
// bracketed by a check just before and one just after.
TEST_F(PonyIntro, TheCutSceneRunsOnItsTimelineToTheRescue) {
  EXPECT_TRUE(test::hasSound(gw.sounds(), (SoundOp{"loopSource", "PlayLoop", "riverwater"})));
  gw.seconds(2);
  EXPECT_TRUE(test::hasSound(gw.sounds(), test::voiceOver(18)));
  // Stops at 7.95 s, a moment short of the impact, to show that the splash is still off.
  gw.seconds(6 - 0.05);
  EXPECT_FALSE(object("Splash").activeSelf());
  gw.seconds(0.1);  // 8 s: the rock
  EXPECT_NEAR(object("Boat").transform.localPosition.x, 3.7f, 1e-4f);
  EXPECT_TRUE(object("Splash").activeSelf());
  EXPECT_TRUE(object("Hit").GetComponent<eng::ParticleSystem>()->isPlaying());
  const auto ops = gw.sounds();
  EXPECT_TRUE(test::hasSound(ops, (SoundOp{"effectSource", "PlayEffect", "boatHit"})));
  EXPECT_TRUE(test::hasSound(ops, test::voiceOver(19)));
  EXPECT_NE(gw->mainCamera()->transform().localPosition, (eng::vec3{0, 0, -10}) * 2.0f);
  gw.seconds(0.2);  // the jump
  EXPECT_TRUE(object("Emoji").GetComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(object("Pony").activeSelf());
  gw.seconds(0.5);
  EXPECT_FALSE(object("Pony").activeSelf());
  EXPECT_TRUE(object("FallenPony").activeSelf());
  EXPECT_TRUE(test::hasSound(gw.sounds(), (SoundOp{"effectSource2", "PlayEffect2", "catMew"})));
  gw.seconds(2.9);
  EXPECT_FALSE(object("BackImage").activeSelf());
  gw.seconds(0.2);
  EXPECT_TRUE(object("BackImage").activeSelf());
  // The empty check comes first because back() on an empty list is undefined. Either no load so
  // far, or a last load of some other scene, passes.
  EXPECT_TRUE(gw.sceneLoads().empty() || gw.sceneLoads().back() != scene::PonyRescue.index);
  gw.seconds(1);
  ASSERT_FALSE(gw.sceneLoads().empty());
  EXPECT_EQ(gw.sceneLoads().back(), scene::PonyRescue.index);
}

// The boat's trigger probe notes the object named "ForBoat" and nothing else.
TEST_F(PonyIntro, TheBoatsProbeNotesOnlyTheObjectNamedForBoat) {
  eng::GameObject& probe = gw->createObject("Probe");
  boatCollision& c = probe.AddComponent<boatCollision>();
  // The name differs from the marker's only in the case of one letter, so this also shows that the
  // match is case-sensitive.
  eng::GameObject& other = gw->createObject("Forboat");
  // The handler is called directly with a collider, so no physics step or real overlap is needed.
  c.OnTriggerEnter2D(other.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1}));
  EXPECT_FALSE(gw->log().contains("2313"));
  eng::GameObject& marker = gw->createObject("ForBoat");
  c.OnTriggerEnter2D(marker.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 1}));
  EXPECT_EQ(gw->log().count("2313"), 1);
}
