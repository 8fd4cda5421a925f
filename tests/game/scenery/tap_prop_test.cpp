// Something to touch while a scene plays: a tap on the picture plays its sound and a short
// movement that ends where it began; taps while it moves, taps beside it and taps while the
// game is paused do nothing.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/scenery/TapProp.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;

namespace {

// The bell sits at (2, 1) with its picture as a child, so a movement can change the child's local
// scale or rotation while the bell stays in place.
struct TapPropWorld {
  test::GameWorld gw;
  TapProp* prop = nullptr;
  eng::GameObject* art = nullptr;

  explicit TapPropWorld(const std::string& move) {
    gw->build([&] {
      addMainCamera(gw.world(), 5);
      addSoundManager(gw.world());
      eng::GameObject& bell = gw->createObject("Bell");
      bell.transform.setLocalPosition({2, 1, 0});
      art = &gw->createObject("Art", &bell);
      // The negative x mirrors the picture. The tests compare the whole scale vector, so a
      // movement that lost the sign would fail to count as back at rest.
      art->transform.setLocalScale({-0.7f, 0.7f, 1});
      art->AddComponent<eng::SpriteRenderer>(eng::Sprite::ofSize("bell", {1, 1.2f}));
      prop = &bell.AddComponent<TapProp>();
      prop->sound = "bell";
      prop->move = move;
      if (move == "Wiggle") prop->amount = 12;  // degrees
      prop->art = art->ref();
    });
    // One frame runs before any tap so that the new components have started; clearing the trace
    // then makes rings() count from zero.
    gw.frames(1);
    gw.clearTrace();
  }
  // A running total since the trace was cleared, not a count per tap: an ignored tap leaves it
  // unchanged.
  int rings() {
    int n = 0;
    for (const test::SoundOp& s : gw.sounds()) n += s.clip == "bell";
    return n;
  }
};

}  // namespace

TEST(TapProp, ATapPlaysTheSoundAndAMovementThatEndsAtRest) {
  for (const char* move : {"Bounce", "Wiggle", "Duck"}) {
    SCOPED_TRACE(move);
    TapPropWorld t(move);
    const eng::vec3 scale = t.art->transform.localScale;
    const eng::quat turn = t.art->transform.localRotation;
    test::tapWorld(t.gw.world(), {2, 1.5f, 0});
    EXPECT_EQ(t.rings(), 1);
    EXPECT_TRUE(t.prop->moving());
    t.gw.seconds(0.2);
    // Either a scale change or a turn counts, as the movements differ. The dot of two unit
    // quaternions is the cosine of half the angle between them, so 0.9999 means a turn of about
    // 1.6 degrees; abs is needed because q and -q are the same rotation.
    const bool moved = glm::length(t.art->transform.localScale - scale) > 0.02f ||
                       std::abs(glm::dot(t.art->transform.localRotation, turn)) < 0.9999f;
    EXPECT_TRUE(moved) << "the picture moves";
    test::tapWorld(t.gw.world(), {2, 1.5f, 0});
    EXPECT_EQ(t.rings(), 1) << "a tap while it moves is ignored";
    t.gw.seconds(0.5);
    EXPECT_FALSE(t.prop->moving());
    EXPECT_NEAR(glm::length(t.art->transform.localScale - scale), 0, 1e-4f) << "back at rest";
    EXPECT_NEAR(std::abs(glm::dot(t.art->transform.localRotation, turn)), 1, 1e-5f);
    test::tapWorld(t.gw.world(), {2, 1.5f, 0});
    EXPECT_EQ(t.rings(), 2) << "and ready again";
  }
}

TEST(TapProp, TapsBesideItWhilePausedOrAfterAllTweensAreKilledLeaveItAtRest) {
  TapPropWorld t("Bounce");
  const eng::vec3 scale = t.art->transform.localScale;
  test::tapWorld(t.gw.world(), {3.5f, 1, 0});  // beyond the picture and its margin
  EXPECT_EQ(t.rings(), 0);
  GameManager::Instance().ForPause = true;
  test::tapWorld(t.gw.world(), {2, 1, 0});
  GameManager::Instance().ForPause = false;
  EXPECT_EQ(t.rings(), 0) << "the settings panel is open";
  // This is 0.6 from the bell's centre line, though the picture is only 0.7 wide in all.
  test::tapWorld(t.gw.world(), {2.6f, 1, 0});  // within the margin of a small finger
  EXPECT_EQ(t.rings(), 1);
  t.gw.seconds(0.1);
  // Killed 0.1 s in, the tween can no longer bring the scale back itself.
  t.gw->tweens().killAll();
  t.gw.seconds(0.6);
  EXPECT_NEAR(glm::length(t.art->transform.localScale - scale), 0, 1e-4f) << "back at rest though its tween was killed";
  EXPECT_FALSE(t.prop->moving());
}
