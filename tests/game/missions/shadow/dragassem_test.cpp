// A piece of the shadow puzzle on a small scene: the first hint 0.5 s after SetPosition and
// every later one 3 s after a release, gliding a quarter of a second per unit; the press
// that pulses the outline and stops the hint; the size by x on each drag event; the slide
// home with the collider off; the snap onto the outline of its own name only; and the pause.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/game/missions/shadow/shadow_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

bool near3(eng::vec3 a, eng::vec3 b, float tol = 1e-3f) { return glm::length(a - b) < tol; }
float outQuad(float t) { return 1 - (1 - t) * (1 - t); }

struct ShadowPiece : ::testing::Test {
  ShadowScene s;
  eng::SpriteRenderer& sprite(eng::GameObject& o) { return *o.GetComponent<eng::SpriteRenderer>(); }
  eng::Collider2D& collider(eng::GameObject& o) { return *o.GetComponent<eng::Collider2D>(); }
  float alpha(const std::string& name) { return sprite(s.outline(name)).color.a; }
  float size(const std::string& name) { return s.piece(name).transform.localScale.x; }
  void pressWheel() { press(s.w(), s.screenOf("Wheel")); }
  void moveWheelTo(eng::vec3 world) { moveTo(s.w(), s.screen(world)); }
  void releaseAt(eng::vec3 world) { release(s.w(), s.screen(world)); }
  // The whole drag of the wheel to a world point and the release there.
  void dragWheelTo(eng::vec3 to) { drag(s.w(), s.screenOf("Wheel"), s.screen(to), 0.4f); }
};


}  // namespace

TEST_F(ShadowPiece, SetPositionTakesHomeAndTheFirstHintGlidesHalfASecondLater) {
  dragassem& d = s.drag("Wheel");
  EXPECT_TRUE(near3(d.home(), kWheelHome));
  EXPECT_FLOAT_EQ(d.scale, kTrayScale) << "its tray size, taken on start";
  EXPECT_TRUE(d.IsUp);
  s.gw.seconds(0.45);
  EXPECT_FALSE(s.hint("Wheel").activeSelf());
  int frames = 0;
  while (!s.hint("Wheel").activeSelf() && frames < 10) s.gw.frames(1), ++frames;
  ASSERT_TRUE(s.hint("Wheel").activeSelf());
  EXPECT_LE(frames, 3) << "about 0.5 s after SetPosition";
  EXPECT_FALSE(d.IsUp) << "the timer stops while the hint glides";
  EXPECT_NEAR(d.diff, 12 * 0.25f, 1e-3f) << "12 units to the outline";
  // Linear: half way after half the glide, growing from the tray size to 1; then again from
  // the piece.
  s.gw.seconds(1.5);
  EXPECT_NEAR(s.hint("Wheel").transform.position().x, -2, 0.1f);
  EXPECT_NEAR(s.hint("Wheel").transform.localScale.x, 0.75f, 0.02f);
  s.gw.seconds(1.5 + 0.3);
  EXPECT_NEAR(s.hint("Wheel").transform.position().x, -8 + 12 * 0.3f / 3, 0.1f) << "restarted from the piece";
}

// The door lies 12.4 units from its outline; a piece put on its outline's place glides for 0 s
// and its copy sits on the outline at full size.
TEST_F(ShadowPiece, TheHintGlideTakesAQuarterSecondPerUnitAndNothingForNoDistance) {
  s.gw.seconds(0.6);
  EXPECT_NEAR(s.drag("Door").diff, glm::distance(kDoorHome, kDoorOutline) * 0.25f, 1e-3f);
  // The door's outline (its collider off, so nothing snaps) brought onto the door.
  press(s.w(), s.screenOf("Door"));
  release(s.w(), s.screenOf("Door"));
  s.gw.seconds(0.6);
  collider(s.outline("Door")).setEnabled(false);
  s.outline("Door").transform.setPosition(kDoorHome);
  s.gw.seconds(3);
  ASSERT_TRUE(s.hint("Door").activeSelf());
  EXPECT_FLOAT_EQ(s.drag("Door").diff, 0);
  s.gw.frames(3);
  EXPECT_TRUE(near3(s.hint("Door").transform.position(), kDoorHome));
  EXPECT_NEAR(s.hint("Door").transform.localScale.x, 1, 1e-4f);
  EXPECT_FALSE(s.drag("Door").placed);
}

TEST_F(ShadowPiece, APressPulsesTheOutlineAndStopsAndHidesTheGlidingHint) {
  s.gw.seconds(1);
  ASSERT_TRUE(s.hint("Wheel").activeSelf());
  ASSERT_TRUE(s.at("Hand").activeSelf());
  pressWheel();
  dragassem& d = s.drag("Wheel");
  EXPECT_EQ(sprite(s.piece("Wheel")).sortingLayerName, "Drag");
  EXPECT_FALSE(s.at("Hand").activeSelf());
  EXPECT_FALSE(s.hint("Wheel").activeSelf());
  EXPECT_TRUE(near3(s.hint("Wheel").transform.position(), kWheelHome));
  EXPECT_TRUE(near3(s.hint("Wheel").transform.localScale, {kTrayScale, kTrayScale, 0}));
  EXPECT_FALSE(d.IsUp);
  EXPECT_EQ(d.time2, 0);
  EXPECT_TRUE(s.hint("Door").activeSelf()) << "the other piece's hint goes on";
  EXPECT_EQ(s.sounds("PlayEffect", "drag"), 1);
  EXPECT_EQ(s.said("sayWheel"), 1);
  // The outline: from its colour to white over 1 s (the default ease), then again from the
  // start.
  s.gw.seconds(0.5);
  EXPECT_NEAR(alpha("Wheel"), 0.4f + 0.6f * outQuad(0.5f), 0.03f);
  EXPECT_TRUE(near3(s.hint("Wheel").transform.position(), kWheelHome)) << "its glide stopped, not only hidden";
  s.gw.seconds(0.75);
  EXPECT_NEAR(alpha("Wheel"), 0.4f + 0.6f * outQuad(0.25f), 0.03f);
  // Let go without a move: back to faint, and the hint comes 3 s after the release.
  release(s.w(), s.screenOf("Wheel"));
  EXPECT_FLOAT_EQ(alpha("Wheel"), 0.25f);
  s.gw.seconds(1);
  EXPECT_FLOAT_EQ(alpha("Wheel"), 0.25f) << "the pulse stopped";
  s.gw.seconds(1.9);
  EXPECT_FALSE(s.hint("Wheel").activeSelf());
  s.gw.seconds(0.15);
  EXPECT_TRUE(s.hint("Wheel").activeSelf());
  // The name is said on the first press only; the pick-up sound on every press.
  pressWheel();
  release(s.w(), s.screenOf("Wheel"));
  EXPECT_EQ(s.said("sayWheel"), 1);
  EXPECT_EQ(s.sounds("PlayEffect", "drag"), 2);
}

// Out of the tray it grows to 1 over 1 s, back over it shrinks to its tray size over 0.25 s;
// the latest drag event decides, even when the finger then rests.
TEST_F(ShadowPiece, GrowsPastMinusSixAndShrinksBackOnTheNextDragEvent) {
  pressWheel();
  moveWheelTo({-5, 0, 0});
  s.gw.seconds(0.5);
  EXPECT_NEAR(size("Wheel"), 0.75f, 0.03f) << "half way to 1";
  moveWheelTo({-6.5f, 0, 0});
  s.gw.seconds(0.3);
  EXPECT_NEAR(size("Wheel"), kTrayScale, 1e-3f);
  s.gw.seconds(1);
  EXPECT_NEAR(size("Wheel"), kTrayScale, 1e-3f) << "no growth left over from before";
  moveWheelTo({-5.9f, 0, 0});
  s.gw.seconds(1.05);
  EXPECT_NEAR(size("Wheel"), 1, 1e-3f);
  EXPECT_TRUE(near3(s.piece("Wheel").transform.position(), {-5.9f, 0, 0}, 0.05f)) << "it follows the finger";
  releaseAt({-5.9f, 0, 0});
}

TEST_F(ShadowPiece, LetGoItSlidesHomeWithItsColliderOffSoItCanNeitherBePressedNorPlacedOnTheWay) {
  dragWheelTo({0, -2, 0});
  dragassem& d = s.drag("Wheel");
  EXPECT_FALSE(collider(s.piece("Wheel")).enabled());
  EXPECT_TRUE(d.IsUp);
  s.gw.seconds(0.25);
  const eng::vec3 mid = s.piece("Wheel").transform.position();
  EXPECT_LT(mid.x, -1);
  EXPECT_GT(mid.x, -7.5f);
  // Its own outline on its way, and a press on it: neither does anything.
  s.outline("Wheel").transform.setPosition(mid);
  press(s.w(), s.screen(mid));
  s.gw.frames(2);
  EXPECT_FALSE(d.placed);
  EXPECT_EQ(s.sounds("PlayEffect", "drag"), 1) << "only the first press";
  EXPECT_TRUE(d.IsUp) << "the idle timer runs on";
  release(s.w(), s.screen(mid));
  s.outline("Wheel").transform.setPosition(kWheelOutline);
  s.gw.seconds(0.3);
  EXPECT_TRUE(near3(s.piece("Wheel").transform.localPosition, kWheelHome));
  EXPECT_NEAR(size("Wheel"), kTrayScale, 1e-4f);
  EXPECT_TRUE(collider(s.piece("Wheel")).enabled());
  EXPECT_EQ(sprite(s.piece("Wheel")).sortingLayerName, "Default");
  EXPECT_FALSE(d.placed);
  // Home again, it takes a press.
  pressWheel();
  EXPECT_EQ(s.sounds("PlayEffect", "drag"), 2);
  releaseAt(kWheelHome);
}

TEST_F(ShadowPiece, OnlyTheOutlineOfItsOwnNameTakesItAndThenForGood) {
  // On the door's outline: nothing; home again.
  dragWheelTo(kDoorOutline);
  s.gw.seconds(0.6);
  EXPECT_FALSE(s.drag("Wheel").placed);
  EXPECT_FALSE(s.drag("Door").placed);
  EXPECT_TRUE(near3(s.piece("Wheel").transform.position(), kWheelHome));
  EXPECT_TRUE(s.outline("Door").activeSelf());
  // On its own: placed during the drag, before the release.
  pressWheel();
  moveWheelTo({0, 0, 0});
  moveWheelTo(kWheelOutline);
  s.gw.frames(3);  // the contact comes with the next physics step
  dragassem& d = s.drag("Wheel");
  ASSERT_TRUE(d.placed);
  EXPECT_EQ(s.sounds("PlayEffect", "drop"), 1);
  EXPECT_FALSE(collider(s.piece("Wheel")).enabled());
  EXPECT_FALSE(collider(s.outline("Wheel")).enabled());
  EXPECT_FALSE(s.hint("Wheel").activeSelf());
  EXPECT_EQ(sprite(s.piece("Wheel")).sortingOrder, 5) << "the outline's order";
  // The finger goes on moving and lets go: the piece no longer follows.
  moveWheelTo({0, 2, 0});
  releaseAt({0, 2, 0});
  s.gw.seconds(0.15);
  EXPECT_TRUE(near3(s.piece("Wheel").transform.position(), kWheelOutline));
  EXPECT_FALSE(s.outline("Wheel").activeSelf()) << "hidden once the piece is on it";
  EXPECT_EQ(sprite(s.piece("Wheel")).sortingLayerName, "Default");
  s.gw.seconds(0.4);
  EXPECT_NEAR(size("Wheel"), 1, 1e-4f);
  // Pressed and dragged again, or left alone, it stays.
  drag(s.w(), s.screen(kWheelOutline), s.screen({-8, 2, 0}), 0.3f);
  s.gw.seconds(5);
  EXPECT_TRUE(near3(s.piece("Wheel").transform.position(), kWheelOutline));
  EXPECT_FALSE(s.hint("Wheel").activeSelf());
  EXPECT_EQ(s.sounds("PlayEffect", "drop"), 1);
  EXPECT_EQ(s.sounds("PlayEffect", "drag"), 2);
}

// The pause flag alone (the settings panel also stops the clock): presses, drags and
// releases do nothing and the idle timer stands.
TEST_F(ShadowPiece, WhilePausedInputIsIgnoredAndTheIdleTimerStands) {
  GameManager::Instance().ForPause = true;
  const float t0 = s.drag("Wheel").time2;
  s.gw.seconds(1);
  EXPECT_FLOAT_EQ(s.drag("Wheel").time2, t0);
  EXPECT_FALSE(s.hint("Wheel").activeSelf());
  dragWheelTo(kWheelOutline);
  EXPECT_TRUE(near3(s.piece("Wheel").transform.position(), kWheelHome));
  EXPECT_EQ(sprite(s.piece("Wheel")).sortingLayerName, "Default");
  EXPECT_TRUE(collider(s.piece("Wheel")).enabled());
  EXPECT_TRUE(s.at("Hand").activeSelf());
  EXPECT_FALSE(s.drag("Wheel").placed);
  EXPECT_EQ(s.sounds("PlayEffect", "drag"), 0);
  GameManager::Instance().ForPause = false;
  s.gw.seconds(0.55);
  EXPECT_TRUE(s.hint("Wheel").activeSelf()) << "the timer goes on from where it stood";
}

TEST(ShadowPieceUnbound, WithoutSetPositionNoHintShowsUntilTheFirstRelease) {
  ShadowScene s(false);
  s.gw.seconds(5);
  EXPECT_FALSE(s.at("Hints/Wheel").activeSelf());
  press(s.w(), s.screenOf("Wheel"));
  release(s.w(), s.screenOf("Wheel"));
  s.gw.seconds(3.1);
  EXPECT_TRUE(s.at("Hints/Wheel").activeSelf());
}
