// Backgrounds whose repeating texture scrolls: ScrollBackGround (held by cut scenes and by
// its own `mover`) and scrollMain (always running).
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/core/GameManager.h"
#include "game/scenery/ScrollBackGround.h"
#include "game/scenery/scrollMain.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

// Game time of one frame; the expected offsets below are frames * kDt * speed.
constexpr float kDt = eng::World::kHeadlessDt;

// The renderer is added before the script, which is expected to pick up the one on its own object.
// The speed is set inside the build step, before any frame runs.
template <class S>
S& addQuad(eng::World& w, const char* name, float speed) {
  S* s = nullptr;
  w.build([&] {
    eng::GameObject& o = w.createObject(name);
    o.AddComponent<eng::MeshRenderer>().size = {20, 10};
    s = &o.AddComponent<S>();
    s->scrollSpeed = speed;
  });
  return *s;
}

// Reads what is really drawn, from the renderer's material, so that tests can compare it with the
// script's own offset field.
eng::vec2 textureOffset(const eng::Script& s) {
  return s.gameObject().GetComponent<eng::MeshRenderer>()->material.mainTextureOffset;
}

}  // namespace

// Thirty frames are half a second, so a speed of 0.5 gives 0.25 and -0.25 gives -0.125.
TEST(ScrollBackGround, MovesTheTextureBySpeedTimesFrameTimeUnlessHeld) {
  struct Case {
    const char* what;
    float speed;
    bool cutScene, mover;
    float expected;  // offset after 30 frames
  };
  const Case cases[] = {
      {"forwards", 0.5f, false, false, 30 * kDt * 0.5f},
      {"backwards", -0.25f, false, false, 30 * kDt * -0.25f},
      {"in a cut scene", 0.5f, true, false, 0},
      {"held by mover", 0.5f, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld gw;
    // The flag is written in both directions, so no case depends on the manager's starting value.
    GameManager::Instance().CutScene = c.cutScene;
    ScrollBackGround& s = addQuad<ScrollBackGround>(gw.world(), "Hills", c.speed);
    s.mover = c.mover;
    gw.frames(30);
    EXPECT_NEAR(s.offset, c.expected, 1e-5f);
    EXPECT_EQ(s.rand.get(), s.gameObject().findComponent<eng::MeshRenderer>()) << "its own renderer";
    // A held quad must show exactly zero, while a moving one adds up floats and needs a tolerance.
    if (c.expected != 0) {
      EXPECT_NEAR(textureOffset(s).x, c.expected, 1e-5f);
      EXPECT_EQ(textureOffset(s).y, 0);
    } else {
      EXPECT_EQ(textureOffset(s), eng::vec2(0.0f)) << "the texture has not moved";
    }
  }
}

// Only the 12 frames before the cut scene and the 6 after the release count, which makes 18; the
// 40 held frames add nothing. The second quad has speed 0, so its texture would move only if it
// were affected by the first one's scrolling.
TEST(ScrollBackGround, GoesOnFromWhereItStoppedAndScrollsOnlyItsOwnQuad) {
  GameWorld gw;
  GameManager& gm = GameManager::Instance();
  ScrollBackGround& s = addQuad<ScrollBackGround>(gw.world(), "Hills", 1);
  scrollMain& still = addQuad<scrollMain>(gw.world(), "Trees", 0);
  gw.frames(12);
  gm.CutScene = true;
  gw.frames(20);
  EXPECT_NEAR(s.offset, 12 * kDt, 1e-5f);
  gm.CutScene = false;
  s.mover = true;
  gw.frames(20);
  s.mover = false;
  gw.frames(6);
  EXPECT_NEAR(s.offset, 18 * kDt, 1e-5f);
  EXPECT_NEAR(textureOffset(s).x, 18 * kDt, 1e-5f);
  EXPECT_EQ(textureOffset(still), eng::vec2(0.0f));
}

// Two seconds at -3 give -6. Wrapping to one texture repeat would give 0 and look the same on
// screen, so the raw number is checked.
TEST(ScrollBackGround, OffsetIsNeverWrapped) {
  GameWorld gw;
  ScrollBackGround& s = addQuad<ScrollBackGround>(gw.world(), "Hills", -3);
  gw.seconds(2);
  EXPECT_NEAR(s.offset, -6, 1e-3f);
  EXPECT_NEAR(textureOffset(s).x, -6, 1e-3f);
}

// Sixty frames at -0.1 give about -0.1, although the cut scene flag that holds ScrollBackGround is
// set.
TEST(scrollMain, ScrollsEveryFrameEvenInCutScenes) {
  GameWorld gw;
  GameManager::Instance().CutScene = true;
  scrollMain& s = addQuad<scrollMain>(gw.world(), "MenuSky", -0.1f);
  gw.frames(60);
  EXPECT_NEAR(s.offset, -0.1f * 60 * kDt, 1e-5f);
  EXPECT_NEAR(textureOffset(s).x, s.offset, 1e-6f);
}
