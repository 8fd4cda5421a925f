// The shipped truck wash played by the pointer: the sprayer dragged over the truck, then the
// brush across it twice, ends in the shadow puzzle; the sprayer dragged off the screen, both
// tools in one go and the back button at any moment leave no sound looping, no delayed call
// and no tween of the wash running into the next scene.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scheduler.h"
#include "engine/fx/particle_system.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/truckwash/FuelDrag.h"
#include "game/missions/truckwash/Washcol.h"
#include "game/missions/truckwash/Washing.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;

namespace {

constexpr double kWashSprayerIn = 4.3;  // the truck in (2 s), the sprayer 2.1 s later

struct TruckWashShipped {
  test::GameWorld gw;
  eng::vec2 finger{0.0f};

  TruckWashShipped() {
    gw->loadSceneNow(scene::TruckWash.index);
    gw.frames(2);
  }
  eng::World& w() { return gw.world(); }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  eng::vec2 screenOf(const std::string& path) { return test::screenPointOf(w(), at(path)); }
  Washing& wash() { return *w().mainCamera()->gameObject().findComponent<Washing>(); }
  FuelDrag& tool(const char* name) { return *at(name).findComponent<FuelDrag>(); }
  bool loopPlaying() { return w().audio().isPlaying(*SoundManager::instance->loopSource); }
  // Any source of the world, this scene's or the next's, sounding a wash tool's loop.
  bool washLoopSounding() {
    for (eng::AudioSource* a : w().findObjectsOfType<eng::AudioSource>(true))
      if (a->clip && (a->clip->name == "shower" || a->clip->name == "bubbles") && w().audio().isPlaying(*a)) return true;
    return false;
  }
  int fullSpots() {
    int n = 0;
    for (eng::GameObject* s : w().findAllWithTag("bubble")) n += s->findComponent<Washcol>()->IsSpraying;
    return n;
  }
  void pressOn(const std::string& path) {
    finger = screenOf(path);
    test::press(w(), finger);
  }
  // A move a frame, 20 px each, to `to`.
  void moveOn(eng::vec2 to) {
    const int n = std::max(1, static_cast<int>(glm::length(to - finger) / 20));
    const eng::vec2 from = finger;
    for (int i = 1; i <= n; ++i) test::moveTo(w(), from + (to - from) * (static_cast<float>(i) / n));
    finger = to;
  }
  void letGo() { test::release(w(), finger); }
  // The sprayer from its place over the truck's side, left along the upper spots and back.
  void foamOnce() {
    pressOn("FoamGun");
    moveOn(screenOf("Truck/Spots/Spot7"));
    moveOn(screenOf("Truck/Spots/Spot5"));
    gw.seconds(0.5);
    letGo();
  }
  // The brush from its place across the whole truck.
  void brushPass() {
    pressOn("Brush");
    moveOn(screenOf("Truck/Spots/Spot3") + eng::vec2(60, 0));
    letGo();
  }
  void backKey() {
    w().input().setBackKey(true);
    gw.frames(1);
    w().input().setBackKey(false);
    gw.frames(1);
  }
};

TEST(TruckWashShippedScene, ThePointerPlaysTheWholeWashToTheShadowPuzzle) {
  TruckWashShipped s;
  s.gw.seconds(kWashSprayerIn);
  s.foamOnce();
  EXPECT_GE(s.fullSpots(), 1);
  EXPECT_TRUE(s.wash().foamEndScheduled());
  EXPECT_FALSE(s.loopPlaying());
  s.gw.seconds(6.5);  // every spot foamed, the sprayer gone, the brush in
  EXPECT_EQ(s.fullSpots(), 8);
  ASSERT_TRUE(s.at("Brush").activeInHierarchy());
  s.brushPass();
  EXPECT_FALSE(s.wash().brushEndScheduled());  // the first pass only wipes
  s.brushPass();
  EXPECT_TRUE(s.wash().brushEndScheduled());
  s.gw.seconds(5.5);
  EXPECT_TRUE(s.tool("Brush").placed);
  s.gw.seconds(8);
  EXPECT_EQ(s.gw.sceneLoads(), (std::vector<int>{scene::TruckWash.index, scene::ShadowPuzzle.index}));
  // The settings script's delayed load went with the wash: the puzzle stays.
  s.gw.seconds(2);
  EXPECT_EQ(s.gw.sceneLoads().size(), 2u);
  EXPECT_FALSE(GameManager::Instance().ForPause);
  int voices = 0, loops = 0, stops = 0;
  for (const test::SoundOp& op : s.gw.sounds()) {
    voices += op.clip == "washFoam" || op.clip == "washBrush" || op.clip == "washDone";
    loops += op.op == "PlayLoop";
    stops += op.op == "StopLoop";
  }
  EXPECT_EQ(voices, 3);
  EXPECT_GE(loops, 3);   // the sprayer once, the brush twice
  EXPECT_GE(stops, loops);
}

TEST(TruckWashShippedScene, TheSprayerDraggedOffTheScreenComesBackAndStopsSpraying) {
  TruckWashShipped s;
  s.gw.seconds(kWashSprayerIn);
  const eng::vec3 home = s.at("FoamGun").transform.position();
  s.pressOn("FoamGun");
  s.moveOn({2100, -200});  // past the right and bottom edges
  const eng::vec3 held = s.at("FoamGun").transform.position();
  EXPECT_LE(held.x, FuelDrag::kFoamMaxX + 1e-4f);
  EXPECT_GE(held.y, FuelDrag::kFoamMinY - 1e-4f);
  EXPECT_TRUE(s.loopPlaying());
  s.letGo();
  EXPECT_NEAR(glm::length(s.at("FoamGun").transform.position() - home), 0, 1e-4);
  EXPECT_FALSE(s.loopPlaying());
  EXPECT_FALSE(s.at("FoamGun/Spray").findComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(s.at("FoamGun/NozzleFoam").activeSelf());
}

// The sprayer held on through the foam phase's end, the brush taken with the same finger
// movement after: the phase end silences the sprayer, its late release changes nothing, and
// the wash goes on to its end.
TEST(TruckWashShippedScene, BothToolsInOneGoLeaveNothingSounding) {
  TruckWashShipped s;
  s.gw.seconds(kWashSprayerIn);
  s.pressOn("FoamGun");
  s.moveOn(s.screenOf("Truck/Spots/Spot5"));
  s.gw.seconds(5.5);
  EXPECT_TRUE(s.tool("FoamGun").placed);
  EXPECT_FALSE(s.loopPlaying());
  s.gw.seconds(2);
  s.moveOn(s.screenOf("Brush"));  // still down, over the brush now
  s.letGo();
  EXPECT_FALSE(s.loopPlaying());
  EXPECT_FALSE(s.at("FoamGun/Spray").findComponent<eng::ParticleSystem>()->isPlaying());
  s.brushPass();
  s.brushPass();
  s.pressOn("FoamGun");  // gone off to the right: nothing there to take
  s.letGo();
  s.gw.seconds(14);
  EXPECT_EQ(s.gw.sceneLoads().back(), scene::ShadowPuzzle.index);
}

// The back button, or the back key while a tool is held, at moments of every phase.
TEST(TruckWashShippedScene, BackAtAnyMomentLeavesForTheHubWithNothingRunning) {
  // What the hub alone has pending and running when entered straight.
  test::GameWorld plain;
  plain->loadSceneNow(scene::ModeSelection.index);
  plain.seconds(10);
  const size_t hubCalls = plain->scheduler().pendingCalls();
  const size_t hubTweens = plain->tweens().activeCount();

  enum class Hold { None, Sprayer, Brush };
  struct Case {
    const char* what;
    double at;
    Hold hold;
  };
  const Case cases[] = {{"arriving", 1.0, Hold::None},        {"sprayer sliding in", 3.0, Hold::None},
                        {"spraying", kWashSprayerIn, Hold::Sprayer}, {"foam phase ending", 10.5, Hold::None},
                        {"brushing", 12.0, Hold::Brush},      {"truck leaving", 21.5, Hold::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TruckWashShipped s;
    if (c.at > 6) {  // a wash that has got so far: foam, then the brush's two passes
      s.gw.seconds(kWashSprayerIn);
      s.foamOnce();
      s.gw.seconds(6.5);
      if (c.at > 15) {
        s.brushPass();
        s.brushPass();
      }
    }
    const double now = s.w().time().unscaledTime();
    if (c.at > now) s.gw.seconds(c.at - now);
    if (c.hold == Hold::None) {
      s.gw.tap("Canvas/BackButton");
    } else {
      s.pressOn(c.hold == Hold::Sprayer ? "FoamGun" : "Brush");
      s.moveOn(s.screenOf("Truck/Spots/Spot1"));
      ASSERT_TRUE(s.loopPlaying());
      s.backKey();
      s.letGo();
    }
    s.gw.seconds(10);
    EXPECT_EQ(s.gw.sceneLoads(), (std::vector<int>{scene::TruckWash.index, scene::ModeSelection.index}));
    EXPECT_FALSE(s.washLoopSounding());
    EXPECT_EQ(s.w().scheduler().pendingCalls(), hubCalls);
    EXPECT_EQ(s.w().tweens().activeCount(), hubTweens);
  }
}

}  // namespace
