// The shipped shadow puzzle (scene "s"): what the pieces assume of the layout (every
// reference set, the tray at x -6 or less, tap areas a fingertip both ways in the tray and at
// full size, clear of the back button and of the banner's strip, each outline bearing its
// piece's name), and the puzzle played through the pointer: every piece dragged onto its
// outline is placed once, the truck celebrates and the scene leads to the hub; and the
// drags a child gets wrong, and the back button at any moment.
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/missions/shadow/ShadowPuzzle.h"
#include "game/missions/shadow/dragassem.h"
#include "tests/game/menus/menu_fixture_kit.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;

namespace {

// A fingertip on a 1920 x 1080 screen, the banner's strip at the bottom and the back button's
// corner at the top left.
constexpr float kPuzzleFingertip = 170, kPuzzleBannerStrip = 160, kBackCorner = 210;

struct ShadowShipped : ::testing::Test {
  test::GameWorld gw;
  ShadowShipped() {
    if (!gw->loadSceneNow(scene::ShadowPuzzle.index)) throw std::runtime_error("scene s does not load");
    gw.frames(2);
  }
  eng::GameObject& at(const std::string& path) { return test::objectNamed(gw.world(), path); }
  ShadowPuzzle& puzzle() { return *at("s").GetComponent<ShadowPuzzle>(); }
  std::vector<eng::GameObject*> pieces() {
    std::vector<eng::GameObject*> out;
    for (const eng::Ref<eng::GameObject>& p : puzzle().pieces) out.push_back(p.get());
    return out;
  }
  dragassem& piece(eng::GameObject& p) { return *p.GetComponent<dragassem>(); }
  eng::vec2 screen(eng::vec3 world) { return test::screenPointOfWorld(gw.world(), world); }
  // The tap area on the screen: lower left and upper right corners.
  std::pair<eng::vec2, eng::vec2> area(const eng::GameObject& o) {
    const eng::Bounds b = o.GetComponent<eng::Collider2D>()->bounds();
    return {screen(b.center - b.size * 0.5f), screen(b.center + b.size * 0.5f)};
  }
  int count(const std::string& op, const std::string& clip) {
    int n = 0;
    for (const test::SoundOp& s : gw.sounds()) n += s.op == op && s.clip == clip;
    return n;
  }
  int said(const std::string& clip) {
    int n = 0;
    for (const test::SoundOp& s : gw.sounds()) n += s.clip == clip;
    return n;
  }
  int hubLoads() {
    int n = 0;
    for (int i : gw.sceneLoads()) n += i == scene::ModeSelection.index;
    return n;
  }
  int placed() {
    int n = 0;
    for (eng::GameObject* p : pieces()) n += piece(*p).placed;
    return n;
  }
  // Drags the piece from where it lies to a world point and lets go there.
  void dragTo(eng::GameObject& p, eng::vec3 to, float seconds = 0.6f) {
    test::drag(gw.world(), screen(p.transform.position()), screen(to), seconds);
  }
  eng::vec3 outlineOf(eng::GameObject& p) { return piece(p).Shadow->transform.position(); }
};

}  // namespace

TEST_F(ShadowShipped, ThePiecesLieInTheTrayAFingertipWideAndEachOutlineBearsItsPiecesName) {
  for (eng::Script* s : test::scriptsOf(gw))
    if (s->scriptType().name() == "dragassem" || s->scriptType().name() == "ShadowPuzzle")
      for (const eng::FieldInfo& f : s->scriptType().fields())
        EXPECT_EQ(test::unsetField(*s, f), "") << s->gameObject().name << "." << f.name;
  ASSERT_GE(pieces().size(), 5u);
  std::set<std::string> names;
  const eng::vec2 screenSize = gw->screenSize();
  for (eng::GameObject* p : pieces()) {
    SCOPED_TRACE(p->name);
    names.insert(p->name);
    dragassem& d = piece(*p);
    EXPECT_LE(p->transform.position().x, dragassem::kTrayEdge);
    EXPECT_LT(d.scale, 1) << "smaller in the tray";
    EXPECT_TRUE(d.IsUp) << "SetPosition bound at start";
    EXPECT_EQ(d.Shadow->name, p->name);
    ASSERT_TRUE(d.Shadow->GetComponent<eng::Collider2D>());
    EXPECT_EQ(d.Shadow->GetComponent<eng::SpriteRenderer>()->sortingLayerName, "Default");
    auto [lo, hi] = area(*p);
    EXPECT_GE(std::min(hi.x - lo.x, hi.y - lo.y), kPuzzleFingertip) << "in the tray";
    EXPECT_GE(lo.y, kPuzzleBannerStrip) << "clear of the banner";
    EXPECT_TRUE(hi.x < kBackCorner || screenSize.y - hi.y > kBackCorner || lo.x > kBackCorner) << "clear of the back button";
    EXPECT_TRUE(lo.x > 0 && hi.x < screenSize.x && hi.y < screenSize.y) << "on the screen";
    // At full size, on its outline.
    const float full = std::min(hi.x - lo.x, hi.y - lo.y) / d.scale;
    EXPECT_GE(full, kPuzzleFingertip);
    const eng::vec2 o = screen(outlineOf(*p));
    EXPECT_TRUE(o.x > 0 && o.x < screenSize.x && o.y > kPuzzleBannerStrip && o.y < screenSize.y) << "outline on the screen";
  }
  EXPECT_EQ(names.size(), pieces().size()) << "one name a piece";
}

TEST_F(ShadowShipped, EveryPieceDraggedOntoItsOutlineIsPlacedOnceAndTheTruckLeadsBackToTheHub) {
  gw.seconds(1);
  EXPECT_EQ(said("shadowStart"), 1);
  int n = 0;
  const eng::vec3 truckAt = at("Truck").transform.position();
  for (eng::GameObject* p : pieces()) {
    SCOPED_TRACE(p->name);
    const eng::vec3 target = outlineOf(*p);
    dragTo(*p, target);
    gw.seconds(0.6);
    EXPECT_TRUE(piece(*p).placed);
    // (After the last one the truck may have begun its hops, with the pieces on it.)
    const eng::vec3 hop = at("Truck").transform.position() - truckAt;
    EXPECT_LT(glm::distance(p->transform.position(), target + hop), 1e-3f) << "on its outline";
    EXPECT_NEAR(p->transform.localScale.x, 1, 1e-3f);
    EXPECT_FALSE(piece(*p).Shadow->activeSelf());
    EXPECT_EQ(++n, puzzle().placedCount);
    EXPECT_EQ(placed(), n) << "no other piece came along";
  }
  EXPECT_EQ(count("PlayEffect", "drop"), n);
  EXPECT_EQ(count("PlayEffect", "drag"), n);
  for (const char* line : {"shadowWheel", "shadowSiren", "shadowDoor", "shadowBucket", "shadowLadder"})
    EXPECT_EQ(said(line), 1) << line;
  gw.seconds(0.3);
  EXPECT_EQ(count("PlayEffect3", "winLevel"), 1);
  EXPECT_EQ(said("shadowDone"), 1);
  EXPECT_TRUE(at("Canvas/HomeButton").activeSelf());
  EXPECT_TRUE(at("Truck/Lights").activeSelf());
  for (const char* c : {"Confetti1", "Confetti2", "Confetti3"})
    EXPECT_TRUE(at(c).GetComponent<eng::ParticleSystem>()->isPlaying()) << c;
  gw.seconds(3.5);
  EXPECT_EQ(hubLoads(), 0) << "a few seconds of celebration";
  gw.seconds(2);
  ASSERT_EQ(hubLoads(), 1);
  EXPECT_EQ(gw->activeScene().name, scene::ModeSelection.name);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// Released in the air above the truck, over the tray, on another piece's outline, pressed
// while it slides home: each time the piece goes home and nothing is placed; then it still
// goes onto its own outline, once.
TEST_F(ShadowShipped, WrongDropsSendThePieceHomeAndPlaceNothing) {
  eng::GameObject& wheel = at("Tray/Wheel");
  eng::GameObject& ladder = at("Tray/Ladder");
  const eng::vec3 home = wheel.transform.position();
  const eng::vec3 wrong[] = {{0, 4, 0}, {-8, 1.5f, 0}, at("Truck/Outlines/Siren").transform.position(),
                             at("Truck/Outlines/Ladder").transform.position()};
  for (const eng::vec3 to : wrong) {
    SCOPED_TRACE(to.x);
    dragTo(wheel, to);
    // Pressed on its way home: nothing takes it.
    gw.seconds(0.2);
    test::press(gw.world(), screen(wheel.transform.position()));
    test::moveTo(gw.world(), screen(outlineOf(wheel)));
    test::release(gw.world(), screen(outlineOf(wheel)));
    gw.seconds(0.5);
    EXPECT_LT(glm::distance(wheel.transform.position(), home), 1e-3f);
    EXPECT_EQ(placed(), 0);
  }
  // The ladder dropped on the wheel's outline.
  dragTo(ladder, outlineOf(wheel));
  gw.seconds(0.6);
  EXPECT_EQ(placed(), 0);
  EXPECT_EQ(count("PlayEffect", "drop"), 0);
  dragTo(wheel, outlineOf(wheel));
  gw.seconds(0.6);
  EXPECT_TRUE(piece(wheel).placed);
  // Pressed again where it sits: it stays, and is counted once.
  dragTo(wheel, home);
  gw.seconds(0.6);
  EXPECT_LT(glm::distance(wheel.transform.position(), outlineOf(wheel)), 1e-3f);
  EXPECT_EQ(puzzle().placedCount, 1);
  EXPECT_EQ(count("PlayEffect", "drop"), 1);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// The back button in the middle of a drag's slide home, and the back key after the last
// piece: one way to the hub each time, and the puzzle's end does not follow it there.
TEST_F(ShadowShipped, TheBackButtonAndTheBackKeyLeadToTheHubOnceAtAnyMoment) {
  eng::Tween survivor = test::persistentTween(gw.world());
  dragTo(at("Tray/Door"), {0, 4, 0});
  gw.frames(3);
  test::tapObject(gw.world(), at("Canvas/BackButton"));
  gw.frames(2);
  EXPECT_EQ(hubLoads(), 1);
  EXPECT_FALSE(survivor.IsActive()) << "every tween stopped";
  gw.seconds(8);
  EXPECT_EQ(hubLoads(), 1);
  EXPECT_EQ(gw->activeScene().name, scene::ModeSelection.name);
}

TEST_F(ShadowShipped, TheBackKeyDuringTheCelebrationLeavesOnceAndTheEndsOwnDelayDoesNotFollow) {
  for (eng::GameObject* p : pieces()) {
    dragTo(*p, outlineOf(*p));
    gw.seconds(0.6);
  }
  ASSERT_EQ(placed(), static_cast<int>(pieces().size()));
  gw.seconds(1);
  ASSERT_TRUE(at("Canvas/HomeButton").activeSelf());
  gw->input().setBackKey(true);
  gw.frames(1);
  gw->input().setBackKey(false);
  gw.frames(2);
  EXPECT_EQ(hubLoads(), 1);
  gw.seconds(6);
  EXPECT_EQ(hubLoads(), 1);
}

TEST_F(ShadowShipped, TheBigHomeButtonAtTheEndLeadsToTheHub) {
  for (eng::GameObject* p : pieces()) {
    dragTo(*p, outlineOf(*p));
    gw.seconds(0.6);
  }
  gw.seconds(0.5);
  eng::GameObject& home = at("Canvas/HomeButton");
  ASSERT_TRUE(home.activeInHierarchy());
  test::tapObject(gw.world(), home);
  gw.frames(2);
  EXPECT_EQ(hubLoads(), 1);
}

// The settings panel pauses the puzzle: a drag does not reach the pieces, the idle timers
// stand and the hints stay where they are; closed, everything goes on.
TEST_F(ShadowShipped, TheSettingsPanelPausesThePiecesAndTheirTimers) {
  eng::GameObject& wheel = at("Tray/Wheel");
  const eng::vec3 home = wheel.transform.position();
  gw.seconds(0.2);
  test::tapObject(gw.world(), at("Canvas/Settings/SettingsButton"));
  gw.frames(2);
  ASSERT_TRUE(GameManager::Instance().ForPause);
  const float t = piece(wheel).time2;
  dragTo(wheel, outlineOf(wheel));
  gw.seconds(3);
  EXPECT_FLOAT_EQ(piece(wheel).time2, t);
  EXPECT_FALSE(at("Hints/Wheel").activeSelf());
  EXPECT_LT(glm::distance(wheel.transform.position(), home), 1e-3f);
  EXPECT_EQ(placed(), 0);
  test::tapObject(gw.world(), at("Canvas/Settings/Panel/Board/CloseButton"));
  gw.seconds(0.5);
  EXPECT_FALSE(GameManager::Instance().ForPause);
  EXPECT_TRUE(at("Hints/Wheel").activeSelf()) << "the first hint, 0.5 s after the start in game time";
  dragTo(wheel, outlineOf(wheel));
  gw.seconds(0.6);
  EXPECT_TRUE(piece(wheel).placed);
}
