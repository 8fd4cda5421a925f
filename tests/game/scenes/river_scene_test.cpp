// The shipped river clean-up scenes: what the scripts assume of their layout (every
// reference set, tap areas a fingertip wide and clear of the banner's strip, baskets whose
// tags match the pieces and whose triggers hold a sorted piece's jump), and each scene played
// through the pointer: the sad river to the picking, every piece scooped to the happy river,
// every piece sorted to the unlock.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/physics/box_collider_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/missions/boat/assembleCome.h"
#include "game/missions/boat/garbagePicker.h"
#include "game/missions/boat/trashDrags.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;

namespace {

// A fingertip on a 1920 x 1080 screen, and the banner's strip at the bottom.
constexpr float kFingertip = 170, kBannerStrip = 160;

// Each test gets a fixture, and with it a GameWorld, of its own, so the sounds, scene loads and
// log errors it counts are those of its own scene run.
struct RiverScenes : ::testing::Test {
  test::GameWorld gw;
  // A failed ASSERT here ends only this helper, not the test that called it. Two frames pass
  // before a test looks at the scene.
  void load(const char* name) {
    ASSERT_TRUE(gw->loadSceneNow(name));
    gw.frames(2);
  }
  // Uses findAny because tests also ask for objects that are switched off, such as SadRiver once
  // the river is happy. A wrong path throws with the path in the message, so no caller has to
  // check for null.
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Both the call and the clip must match; each match adds 1 to the total since the world was
  // made.
  int count(const std::string& op, const std::string& clip) {
    int n = 0;
    for (const test::SoundOp& s : gw.sounds()) n += s.op == op && s.clip == clip;
    return n;
  }
  // The tap area's size on the screen, and its lowest point above the screen's bottom.
  std::pair<eng::vec2, float> onScreen(const eng::GameObject& o) {
    // The collider's bounds give the tap area, not the picture. Half the size either side of the
    // centre gives the lower left and upper right corners, each then taken to the screen.
    const eng::Bounds b = o.GetComponent<eng::Collider2D>()->bounds();
    const eng::vec2 lo = test::screenPointOfWorld(gw.world(), b.center - b.size * 0.5f);
    const eng::vec2 hi = test::screenPointOfWorld(gw.world(), b.center + b.size * 0.5f);
    return {hi - lo, lo.y};
  }
  // The clean-up's own scripts leave no reference empty (the kit's optional ones may).
  void everyFieldSet() {
    // The less<> comparison lets contains() look up a name held in another string type.
    const std::set<std::string, std::less<>> own = {"garbagePicker", "trashDrags", "assembleCome",
                                                    "fishControl",   "fishMoveSad", "boatController"};
    for (eng::Script* s : test::scriptsOf(gw))
      if (own.contains(s->scriptType().name()))
        for (const eng::FieldInfo& f : s->scriptType().fields()) {
        // unsetField also answers "" for field types it does not check, such as plain numbers, so
        // a zero there does not fail. Scripts on inactive objects are checked too.
        const std::string what = test::unsetField(*s, f);
        EXPECT_EQ(what, "") << s->gameObject().name << "." << s->scriptType().name() << "." << f.name;
      }
  }
};

}  // namespace

TEST_F(RiverScenes, TheSadRiverSwimsTwelveSecondsThenWashesOverToThePicking) {
  load("RiverSad");
  everyFieldSet();
  const float x0 = at("Fish1").transform.position().x;
  gw.seconds(2.5);
  EXPECT_GT(at("Fish1").transform.position().x, x0 + 0.5f) << "the fish swims";
  EXPECT_EQ(count("forVoiceOvers", "VoiceOvers[14]"), 1);
  // 2.5 + 9.6 = 12.1 s since loading, just past the twelve seconds of swimming, so the transition
  // must be showing by now. The next 1.3 s carry the test to 13.4 s, by when the picking must have
  // been loaded.
  gw.seconds(9.6);
  EXPECT_TRUE(at("Canvas/Transition").activeSelf());
  gw.seconds(1.3);
  ASSERT_FALSE(gw.sceneLoads().empty());
  EXPECT_EQ(gw.sceneLoads().back(), scene::RiverPicking.index);
  EXPECT_EQ(gw->log().errorCount(), 0) << "every delayed call is a method of its script";
}

TEST_F(RiverScenes, EveryPieceOfThePickingIsScoopedByATapAndTheRiverTurnsHappy) {
  load("RiverPicking");
  everyFieldSet();
  garbagePicker& picker = *at("RiverPicking").GetComponent<garbagePicker>();
  ASSERT_GE(picker.items.count(), 17);
  EXPECT_TRUE(at("SadRiver").activeSelf());
  for (int i = 0; i < picker.items.count(); ++i) {
    eng::GameObject& piece = *picker.items[i];
    // Guards child(0) below, the child that must be switched off 1.1 s after the tap.
    ASSERT_GT(piece.transform.childCount(), 0) << piece.name;
    const auto [size, bottom] = onScreen(piece);
    EXPECT_GE(std::min(size.x, size.y), kFingertip) << piece.name;
    EXPECT_GE(bottom, kBannerStrip) << piece.name << " clear of the banner";
    test::tapObject(gw.world(), piece);
    // Checked before the wait, so the count must rise with the tap itself. After the first tap (i
    // = 0) it must be 1; a tap that missed, or that took two pieces, fails here.
    EXPECT_EQ(picker.count, i + 1) << piece.name;
    gw.seconds(1.1);
    EXPECT_FALSE(piece.transform.child(0).gameObject().activeSelf()) << piece.name;
  }
  gw.seconds(5);
  EXPECT_TRUE(at("HappyRiver").activeSelf());
  EXPECT_FALSE(at("SadRiver").activeSelf());
  // Each scooped piece must have become a child of the net. The picker is read here for the last
  // time, before the next five seconds lead out of its scene.
  EXPECT_EQ(at("Boat/ArmMount/Arm/Net").transform.childCount(), picker.items.count()) << "all in the net";
  gw.seconds(5);
  EXPECT_EQ(gw.sceneLoads().back(), scene::Loading.index);
  // The sorting is not loaded directly: the Loading scene comes first, and GameManager's loading
  // holds the index of the scene to follow.
  EXPECT_EQ(GameManager::Instance().loading, scene::RiverSorting.index);
  EXPECT_EQ(gw->log().errorCount(), 0) << "every delayed call is a method of its script";
}

TEST_F(RiverScenes, EveryPieceOfTheTrayGoesIntoTheBasketOfItsKindAndTheLastUnlocksTheHelicopter) {
  load("RiverSorting");
  everyFieldSet();
  assembleCome& tray = *at("Main Camera").GetComponent<assembleCome>();
  ASSERT_EQ(tray.target, 16);
  // A copy, because the tray's own list moves up as pieces are sorted: once queue[0] is in its
  // basket, items[0] must be queue[1]. Walking the live list by index would skip pieces.
  const std::vector<eng::Ref<eng::GameObject>> queue(tray.items.begin(), tray.items.end());
  for (size_t n = 0; n < queue.size(); ++n) {
    eng::GameObject& piece = *queue[n];
    trashDrags& d = *piece.GetComponent<trashDrags>();
    ASSERT_TRUE(d.EndPos) << piece.name;
    EXPECT_EQ(d.EndPos->tag, piece.tag) << piece.name << " glides to its own basket";
    ASSERT_TRUE(piece.activeSelf()) << piece.name << " is in the tray";
    EXPECT_EQ(tray.items[0].get(), &piece) << "the first slot holds the next of the queue";
    const auto [size, bottom] = onScreen(piece);
    EXPECT_GE(std::min(size.x, size.y), kFingertip) << piece.name;
    EXPECT_GE(bottom, kBannerStrip) << piece.name;
    test::drag(gw.world(), test::screenPointOf(gw.world(), piece), test::screenPointOf(gw.world(), *d.EndPos), 0.6f);
    // Read right after the release, before the 0.8 s in which the piece goes into the basket and
    // is switched off.
    EXPECT_TRUE(d.placed) << piece.name;
    gw.seconds(0.8);
    EXPECT_FALSE(piece.activeSelf()) << piece.name << " went into the basket";
    // All three hands are checked after each piece, not just the one of its kind, so a hand left
    // showing is caught at the piece that caused it.
    for (const char* kind : {"plastic", "metal", "paper"})
      EXPECT_FALSE(at(std::string("RiverSorting/BasketHand_") + kind).activeSelf()) << kind << " after " << piece.name;
  }
  // One sound for each of the tray's 16 pieces: a piece counted twice or dropped silently changes
  // the total.
  EXPECT_EQ(count("PlayEffect", "baskitSound"), 16);
  EXPECT_EQ(gw->prefs().GetInt(keys::HeliUnlock), 1);
  gw.seconds(3);
  EXPECT_EQ(gw.sceneLoads().back(), scene::Loading.index);
  EXPECT_EQ(gw->log().errorCount(), 0) << "every delayed call is a method of its script";
}
