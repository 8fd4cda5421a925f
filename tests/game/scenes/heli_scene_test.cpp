// The shipped helicopter scene: every reference of its scripts set, the direction and task
// buttons a fingertip across and clear of the banner's strip, and both missions played by the
// pointer from the intro to the way out, each set on the screen when it plays.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/ui/canvas.h"
#include "engine/render/ui/event_system.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/platform/prefs.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "tests/game/scenes/scene_checks.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;

namespace {

constexpr double kHouseIntroRun = 16.5, kRoofIntroRun = 8.25, kTakeOffRun = 18.75, kLandingTime = 9.2, kCoverRun = 1.2;

struct HeliScene : ::testing::Test {
  test::GameWorld gw;
  GameManager& gm = GameManager::Instance();

  void open(bool home) {
    gm.home = home;
    ASSERT_TRUE(gw->loadSceneNow(scene::Helicopter.index));
    gw.frames(2);
  }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  // Whether a world point of this object is on the screen.
  bool onScreen(const std::string& path) {
    const eng::vec2 p = test::screenPointOfWorld(gw.world(), at(path).transform.position());
    return p.x > 0 && p.x < gw->screenSize().x && p.y > 0 && p.y < gw->screenSize().y;
  }
  // A button's rectangle on a 1920-wide screen: its size and its bottom edge.
  std::pair<eng::vec2, float> rectOf(const std::string& path) {
    gw.world().events().layout();
    const eng::RectTransform& r = *at(path).GetComponent<eng::RectTransform>();
    float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
    for (const eng::vec3& c : r.GetWorldCorners()) {
      const eng::vec2 s = r.canvas()->worldToScreen(c);
      lo = std::min(lo, s.y), hi = std::max(hi, s.y), left = std::min(left, s.x), right = std::max(right, s.x);
    }
    const float k = 1920.0f / gw->screenSize().x;
    return {{(right - left) * k, (hi - lo) * k}, lo * k};
  }
  // The shown pictures of the canvas that black out the screen.
  std::string covers() {
    std::string out;
    for (eng::GameObject* o : gw.world().allObjects()) {
      const eng::Image* i = o->findComponent<eng::Image>();
      if (i && o->activeInHierarchy() && !i->sprite && i->color.a > 0.5f) out += o->path() + " ";
    }
    return out;
  }
  // Right held until the contact hides the flight.
  void flyToTarget() {
    const eng::vec2 right = test::screenPointOf(gw.world(), at("Canvas/Controls/Right"));
    test::press(gw.world(), right);
    for (int i = 0; i < 60 * 30 && shown("Helicopter/Helli"); ++i) gw.frames(1);
    test::release(gw.world(), right);
    ASSERT_FALSE(shown("Helicopter/Helli")) << "the helicopter met the target";
  }
  // From the end of the task's cover to the landing's way out.
  void flyBackAndLand() {
    ASSERT_TRUE(shown("Helicopter/Helli")) << "the flight resumes";
    EXPECT_TRUE(shown("Canvas/Controls/Right/FlyHand"));
    flyToTarget();
    gw.seconds(kCoverRun + 0.1);
    ASSERT_TRUE(shown("LandingSet"));
    EXPECT_TRUE(onScreen("LandingSet/Pad"));
    gw.seconds(kLandingTime / 2);
    EXPECT_EQ(covers(), "") << "the landing is seen";
    gw.seconds(kLandingTime / 2 + 0.5);
    EXPECT_TRUE(shown("Party"));
    EXPECT_TRUE(onScreen("Party/ConfettiLeft") && onScreen("Party/ConfettiRight"));
    gw.seconds(2.2);
  }
};

}  // namespace

TEST_F(HeliScene, EveryReferenceOfTheMissionIsSetAndTheButtonsAreAFingertipClearOfTheBanner) {
  open(true);
  const std::set<std::string, std::less<>> own = {"HeliMain", "onHeliCollison", "HeliController"};
  const std::set<std::string, std::less<>> spare = {"scroll", "camera", "Landing"};
  for (eng::Script* s : test::scriptsOf(gw))
    if (own.contains(s->scriptType().name()))
      for (const eng::FieldInfo& f : s->scriptType().fields())
        if (!spare.contains(f.name)) EXPECT_EQ(test::unsetField(*s, f), "") << s->scriptType().name() << "." << f.name;
  for (const char* b : {"Canvas/Controls/Left", "Canvas/Controls/Right", "Canvas/Controls/Up", "Canvas/Controls/Down",
                        "Canvas/Tasks/Spray", "Canvas/Tasks/Save", "Canvas/BackButton"}) {
    const auto [size, bottom] = rectOf(b);
    EXPECT_GE(std::min(size.x, size.y), 160) << b;
    EXPECT_GE(bottom, 120) << b << " clear of the banner's strip";
  }
  for (const char* b : {"Canvas/Controls/Left", "Canvas/Controls/Right", "Canvas/Controls/Up", "Canvas/Controls/Down",
                        "Canvas/Tasks/Spray", "Canvas/Tasks/Save"})
    EXPECT_GE(std::min(rectOf(b).first.x, rectOf(b).first.y), 170) << b;
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// The fire mission by the pointer: the intro and the take-off on the screen, the flight to the
// burning house, one tap on the spray button puts out both groups of fires, the flight back
// and the landing, which opens the rescue and goes back to the missions.
TEST_F(HeliScene, TheFireMissionPlayedByThePointerLandsAndOpensTheRescue) {
  gm.forLoadHeli = 0;
  open(true);
  EXPECT_TRUE(shown("HouseScene"));
  gw.seconds(3);
  EXPECT_TRUE(onScreen("HouseScene/Fighter") && onScreen("HouseScene/House") && onScreen("HouseScene/Truck"));
  gw.seconds(kHouseIntroRun - 3 + 2);
  EXPECT_TRUE(shown("TakingOff"));
  EXPECT_TRUE(onScreen("TakingOff/Pilot") && onScreen("TakingOff/Pad"));
  gw.seconds(kTakeOffRun - 2 + 0.2);
  ASSERT_TRUE(shown("Canvas/Controls"));
  EXPECT_TRUE(onScreen("Helicopter/Helli"));
  flyToTarget();
  gw.seconds(kCoverRun + 0.1);
  ASSERT_TRUE(shown("Canvas/Tasks/Spray"));
  for (const char* o : {"HouseOnFire/FireTask/FireHelli", "FlightHouseSet/FlightHouse", "HouseOnFire/FireA0", "HouseOnFire/FireB1"})
    EXPECT_TRUE(onScreen(o)) << o;
  gw.tap("Canvas/Tasks/Spray");
  gw.seconds(4.2);
  EXPECT_FALSE(shown("HouseOnFire/FireA0"));
  EXPECT_TRUE(shown("HouseOnFire/FireB0"));
  gw.seconds(11);
  EXPECT_FALSE(shown("HouseOnFire/FireB0"));
  gw.seconds(kCoverRun + 0.1);
  EXPECT_FALSE(shown("HouseOnFire/FireTask/FireHelli")) << "the task's helicopter is gone from the flight";
  flyBackAndLand();
  EXPECT_EQ(gw->prefs().GetInt(keys::heliSaveBoy), 1);
  ASSERT_FALSE(gw.sceneLoads().empty());
  EXPECT_EQ(gw.sceneLoads().back(), scene::Loading.index);
  EXPECT_EQ(gm.loading, scene::MissionSelection.index);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// The rescue after the fire mission: the man on the roof, the ladder on a tap, and the second
// landing of the launch leads to the vehicles.
TEST_F(HeliScene, TheRescuePlayedByThePointerLiftsTheManAndLandsForTheVehicles) {
  gm.forLoadHeli = 1;
  open(false);
  EXPECT_TRUE(shown("RoofTop"));
  gw.seconds(3);
  EXPECT_TRUE(onScreen("RoofTop/Man") && onScreen("RoofTop/Building"));
  gw.seconds(kRoofIntroRun - 3 + kTakeOffRun + 0.2);
  ASSERT_TRUE(shown("Canvas/Controls"));
  flyToTarget();
  gw.seconds(kCoverRun + 4.2);  // the cover, then the helicopter flies in over the man
  ASSERT_TRUE(shown("Canvas/Tasks/Save"));
  EXPECT_TRUE(onScreen("RescueTask/Man") && onScreen("RescueTask/RescueHeli"));
  eng::GameObject& man = at("RescueTask/Man");
  gw.tap("Canvas/Tasks/Save");
  gw.seconds(2.6);
  EXPECT_EQ(man.transform.parent(), &at("RescueTask/RescueHeli/Ladder").transform) << "on the ladder";
  gw.seconds(4.4 + kCoverRun + 0.1);
  EXPECT_FALSE(shown("Canvas/Tasks/Save")) << "the used rescue button goes with its task";
  flyBackAndLand();
  ASSERT_FALSE(gw.sceneLoads().empty());
  EXPECT_EQ(gm.loading, scene::VehicleSelection.index);
  EXPECT_EQ(gw->log().errorCount(), 0);
}

// The back button at any moment of the fire mission goes straight to the missions, and no
// sound of the scene follows it there.
TEST_F(HeliScene, TheBackButtonAtAnyMomentLeadsStraightToTheMissions) {
  for (const double moment : {1.0, 9.5, kHouseIntroRun + 6, kHouseIntroRun + kTakeOffRun + 1}) {
    SCOPED_TRACE(moment);
    test::GameWorld g;
    gm.home = true;
    ASSERT_TRUE(g->loadSceneNow(scene::Helicopter.index));
    g.seconds(moment);
    g.clearTrace();
    g.tap("Canvas/BackButton");
    g.seconds(20);
    EXPECT_EQ(g.sceneLoads(), (std::vector<int>{scene::MissionSelection.index}));
    for (const test::SoundOp& op : g.sounds())
      for (const char* clip : {"fire", "heliLoop", "heliWaterSplash", "dinoFootSteps", "heliStart", "yay"})
        EXPECT_FALSE(op.clip == clip && op.op != "StopLoop" && op.op != "StopLoop2" && op.op != "StopLoop3")
            << op.op << " " << op.clip;
    EXPECT_EQ(g->log().errorCount(), 0);
  }
}
