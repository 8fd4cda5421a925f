// The car wash on a fixture of three spots: the soap foams each spot it rubs over once, the
// pump (by touching, or by its spray's drops) washes each foamed spot once, and each step's
// last spot moves the wash on: the soap leaves and the pump comes, then the pump leaves, the
// car's tweens play and the title follows.
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "game/core/PrefKeys.h"
#include "tests/game/missions/workshop/drag_fixture.h"

using namespace rt;
using namespace rt::test;

namespace {

const eng::vec2 kPumpIn{730, -180};  // world (7.3, -1.8) on this canvas

struct Wash : ::testing::Test {
  DragScene s{scene::Washing};
  eng::GameObject& spot(int i) { return s.obj("Spot" + std::to_string(i)); }
  bool foamShows(int i) { return spot(i).findComponent<eng::Image>()->enabled(); }
  // Rubs the soap over the spots given, then lets go there.
  void rub(const std::vector<int>& spots) {
    std::vector<eng::vec2> path;
    for (int i : spots) path.push_back(kSpots[i] + eng::vec2(0, 60));  // its lower half on the spot
    s.pressAndDrag(kSoapHome, path);
    s.letGo(path.back());
  }
  void soapAll() {
    rub({0, 1, 2});
    s.gw.seconds(2.2);  // the soap leaves, the pump comes
  }
};

}  // namespace

TEST_F(Wash, TheCarPictureFollowsTheChosenCar) {
  EXPECT_EQ(s.obj("Car").findComponent<eng::Image>()->sprite->name, "wash_car_red");
  DragScene again{scene::Washing};
  again.gw->prefs().SetInt(keys::SelectedCar, 3);
  again.gw->loadSceneNow(scene::Washing.index);
  again.gw.frames(2);
  EXPECT_EQ(again.obj("Car").findComponent<eng::Image>()->sprite->name, "wash_car_blue");
}

// Each spot counts once however often it is rubbed; the last one ends the soap step with the
// counter at 122 and the soap's drag switched off.
TEST_F(Wash, TheSoapFoamsEachSpotOnceAndTheLastOneBringsThePump) {
  rub({0, 1, 0, 1});
  EXPECT_TRUE(foamShows(0));
  EXPECT_TRUE(foamShows(1));
  EXPECT_FALSE(foamShows(2));
  EXPECT_EQ(spot(0).tag, "bubble");
  EXPECT_EQ(spot(2).tag, "soap");
  EXPECT_EQ(s.manager().soapC, 1);
  EXPECT_EQ(s.sounds("PlayLoop3", "bubbles"), 1);
  EXPECT_EQ(s.sounds("StopLoop3", ""), 1) << "the bubbles stop when the soap is let go";
  s.gw.seconds(1);
  rub({2});
  EXPECT_EQ(s.manager().soapC, MoveThingsNew::kSoapDone);
  EXPECT_TRUE(s.w().log().contains("CompleteSoap"));
  EXPECT_FALSE(s.obj("Sabun").findComponent<MoveThingsNew>()->enabled());
  EXPECT_FALSE(s.obj("Dirt").activeSelf());
  EXPECT_EQ(s.soundsStarting("PlayRandomSwoop", "swoop["), 1);
  s.gw.seconds(1.05);
  EXPECT_FALSE(s.obj("Sabun").activeSelf()) << "the soap has left";
  EXPECT_NEAR(s.obj("Sabun").transform.localPosition.x, -1318, 1);
  EXPECT_TRUE(s.obj("WaterPump").activeSelf());
  s.gw.seconds(1.05);
  EXPECT_TRUE(s.near(s.canvasOf("WaterPump"), kPumpIn)) << "the pump has come in";
}

// A finger on the pump while it rolls in does not catch it: it rolls on to its place, and
// takes a drag from there.
TEST_F(Wash, ThePumpRollsInWhateverTheFingerDoes) {
  rub({0, 1, 2});
  s.gw.seconds(1.5);  // the soap has left; the pump is half way in
  eng::GameObject& pump = s.obj("WaterPump");
  ASSERT_TRUE(pump.activeSelf());
  const eng::vec2 midway = s.canvasOf("WaterPump");
  EXPECT_GT(midway.x, kPumpIn.x + 50);
  s.pressAndDrag(midway, {midway + eng::vec2(-400, 200)});
  s.letGo(midway + eng::vec2(-400, 200));
  s.gw.seconds(1);
  EXPECT_TRUE(s.near(s.canvasOf("WaterPump"), kPumpIn)) << "rolled in to its place";
  s.pressAndDrag(kPumpIn, {kPumpIn + eng::vec2(-300, 0)});
  EXPECT_TRUE(s.near(s.canvasOf("WaterPump"), kPumpIn + eng::vec2(-300, 0), 5)) << "in place, it follows the finger";
  s.letGo(kPumpIn + eng::vec2(-300, 0));
  s.gw.seconds(0.6);
  EXPECT_TRUE(s.near(s.canvasOf("WaterPump"), kPumpIn)) << "and comes home to its place";
}

// The pump touching a spot that has no foam yet counts nothing; touching foam washes it.
TEST_F(Wash, ThePumpWashesOnlyFoamAndEachSpotOnce) {
  rub({0, 1});
  s.manager().soapC = 1;  // one more spot ends the soap step
  rub({1, 0});
  EXPECT_EQ(s.manager().soapC, 1) << "foamed spots do not count again";
  s.manager().soapC = 0;
  rub({2});  // a fresh spot at a counter already spent still ends the step
  s.gw.seconds(2.2);
  spot(2).tag = "soap";  // as if this one had never been foamed
  spot(2).findComponent<eng::Image>()->setEnabled(false);
  eng::GameObject& pump = s.obj("WaterPump");
  pump.transform.child(0).gameObject().findComponent<eng::ParticleSystem>()->collision.enabled = false;
  s.pressAndDrag(kPumpIn, {kSpots[2] + eng::vec2(0, 60), kSpots[1] + eng::vec2(0, 60), kSpots[2] + eng::vec2(0, 60),
                           kSpots[1] + eng::vec2(0, 60)});
  s.letGo(kSpots[1] + eng::vec2(0, 60));
  EXPECT_EQ(s.manager().water, 2) << "the foamed spot counted once, the bare one not";
  EXPECT_FALSE(spot(1).findComponent<eng::Collider2D>()->enabled());
  EXPECT_FALSE(foamShows(1));
  EXPECT_TRUE(spot(2).findComponent<eng::Collider2D>()->enabled());
  EXPECT_EQ(s.w().log().count("col"), 1);
}

// The whole shower by the pump's touch: the counter back at 17, the pump off and away, the
// effects, the car's tweens, and the title 4 s after the pump has gone.
TEST_F(Wash, TheLastWashedSpotEndsTheWashInTheTitle) {
  soapAll();
  eng::GameObject& pump = s.obj("WaterPump");
  pump.transform.child(0).gameObject().findComponent<eng::ParticleSystem>()->collision.enabled = false;
  s.pressAndDrag(kPumpIn, {kSpots[2] + eng::vec2(0, 60), kSpots[0] + eng::vec2(0, 60)});
  EXPECT_EQ(s.manager().water, MoveThingsNew::kWaterDone);
  EXPECT_TRUE(s.w().log().contains("Completewater"));
  EXPECT_FALSE(pump.findComponent<MoveThingsNew>()->enabled());
  EXPECT_FALSE(pump.transform.child(0).gameObject().activeSelf()) << "the spray stops though the finger is still down";
  EXPECT_EQ(s.sounds("PlayLoop", "winLevel"), 1);
  EXPECT_TRUE(s.obj("Confetti").activeSelf());
  s.letGo(kSpots[0]);
  s.gw.seconds(1.05);
  EXPECT_FALSE(pump.activeSelf());
  const float tyre = s.obj("TyreFront").transform.localPosition.y;
  s.gw.seconds(0.5);
  EXPECT_GT(s.obj("TyreFront").transform.localPosition.y, tyre) << "the tyres' tweens play";
  s.gw.seconds(3.6);
  EXPECT_EQ(s.gw.sceneLoads().back(), scene::MainMenu.index);
}

// Pressing the pump shows its spray; drops of the spray wash the spots they hit, each once,
// and a spot washed so is not counted again by the pump's touch. A drop of another system
// counts nothing.
TEST_F(Wash, TheSpraysDropsWashTheSpotsTheyHit) {
  soapAll();
  eng::GameObject& other = s.w().createObject("Hose");
  other.transform.setLocalPosition({0, -3, 0});
  auto& hose = other.AddComponent<eng::ParticleSystem>();
  hose.main = s.obj("WaterPump").transform.child(0).gameObject().findComponent<eng::ParticleSystem>()->main;
  hose.main.playOnAwake = true;
  hose.shape.angle = 0;
  hose.collision.enabled = true;
  s.gw.seconds(1);
  EXPECT_EQ(s.manager().water, 3) << "only the pump's spray washes";
  s.w().destroy(other);
  // The pump under the first spot, held still: its spray rises into the spot.
  eng::GameObject& pump = s.obj("WaterPump");
  pump.transform.setPosition({kSpots[0].x / 100, -2, 0});
  s.gw.frames(1);
  press(s.w(), screenAt(kSpots[0] + eng::vec2(0, -200)));
  s.gw.seconds(1);
  EXPECT_TRUE(pump.transform.child(0).gameObject().activeSelf());
  EXPECT_EQ(s.manager().water, 2);
  EXPECT_FALSE(foamShows(0));
  EXPECT_FALSE(spot(0).findComponent<eng::Collider2D>()->enabled());
  EXPECT_EQ(s.w().log().count("col"), 1) << "hit once";
  s.letGo(kSpots[0] + eng::vec2(0, -200));
  EXPECT_FALSE(pump.transform.child(0).gameObject().activeSelf()) << "the spray goes with the finger";
  EXPECT_EQ(s.sounds("StopLoop2", ""), 1);
  s.gw.seconds(0.6);
  pump.transform.child(0).gameObject().findComponent<eng::ParticleSystem>()->collision.enabled = false;
  const eng::vec2 from = s.canvasOf("WaterPump");
  s.pressAndDrag(from, {kSpots[0] + eng::vec2(0, 60), kSpots[1] + eng::vec2(0, 60), kSpots[2] + eng::vec2(0, 60)});
  EXPECT_EQ(s.manager().water, MoveThingsNew::kWaterDone) << "the two left by touch, the first not again";
  EXPECT_EQ(s.w().log().count("col"), 3);
}

// The grid hand points at a spot still to do: a spot foamed (or washed) leaves its list.
TEST_F(Wash, TheGridHandPointsOnlyAtSpotsStillToDo) {
  rub({0});
  ASSERT_EQ(s.grid().targets.count(), 2);
  EXPECT_EQ(s.grid().targets[0].get(), &spot(1));
  s.gw.seconds(6.8);  // the hand's wait, from the end of the drag, and part of a glide
  const eng::vec2 hand = s.canvasOf("Hand");
  ASSERT_TRUE(s.obj("Hand").activeSelf());
  // From its rest at (0, -450) straight up to the second spot (the first lies to the left).
  EXPECT_NEAR(hand.x, kSpots[1].x, 2);
  EXPECT_GT(hand.y, -440);
  EXPECT_LT(hand.y, kSpots[1].y);
}
