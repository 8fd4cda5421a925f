// The shipped fire-truck scene: what the mission's steps assume of its layout, what it
// plays, the truck on the driving run's physics (it keeps its wheels on level road
// whatever the pedals do), the drive's hint and distance bar, and the truck's place and the
// camera at the building.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/ui/slider.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/CarController.h"
#include "game/driving/CarInput.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "game/missions/firetruck/OnCollisionFire.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/support/game_world.h"
#include "tests/support/pointer.h"

using namespace rt;

namespace {

struct FireTruckScene : ::testing::Test {
  test::GameWorld gw;
  void SetUp() override {
    ASSERT_TRUE(gw->loadSceneNow("FireTruck"));
    gw.frames(2);
  }
  FiretruckStart& mission() { return *gw->mainCamera()->gameObject().GetComponent<FiretruckStart>(); }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = gw->findAny(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
};

}  // namespace

TEST_F(FireTruckScene, EachFloorHoldsElevenFlamesInsideItsBoxWhereTheCameraFramesIt) {
  const float cameraY[3] = {0, 10.34f, 19};
  const eng::ParticleSystem& jet = *mission().parti->water;
  ASSERT_TRUE(jet.collision.enabled);
  for (const Building& b : mission().building) {
    SCOPED_TRACE(b.main->name);
    ASSERT_EQ(b.Rooms.count(), 3);
    ASSERT_EQ(b.Fire.count(), 3);
    for (int f = 0; f < 3; ++f) {
      const eng::BoxCollider2D& room = *b.Rooms[f]->GetComponent<eng::BoxCollider2D>();
      EXPECT_FALSE(room.enabled()) << "only the armed floor takes presses";
      int flames = 0;
      for (eng::Transform* t : b.Fire[f]->transform.children()) {
        eng::GameObject& flame = t->gameObject();
        if (!flame.CompareTag("fire")) continue;
        ++flames;
        const eng::vec3 p = flame.transform.position();
        EXPECT_TRUE(std::abs(p.x - room.transform().position().x) < room.size().x / 2 &&
                    std::abs(p.y - room.transform().position().y) < room.size().y / 2)
            << flame.path() << " lies outside its floor's box";
        EXPECT_TRUE(jet.collision.collidesWith & (1u << flame.layer)) << flame.path() << " is on a layer the jet misses";
        EXPECT_LT(std::abs(p.y - cameraY[f]), 6.0f) << flame.path() << " is off the screen at its floor";
        ASSERT_TRUE(flame.GetComponent<eng::BoxCollider2D>());
      }
      EXPECT_GE(flames, 11);
    }
  }
}

TEST_F(FireTruckScene, EveryClipAndVoiceLineTheMissionPlaysIsThere) {
  SoundManager& sm = *SoundManager::instance;
  for (const eng::ClipRef* c : {&sm.fire, &sm.dinoSlide, &sm.bell, &sm.yay, &sm.winLevel, &sm.fireTruckSelect,
                                &sm.buttonClicked, &sm.waterShower, &sm.bridgehit, &sm.waterhit})
    EXPECT_TRUE(*c && !(*c)->name.empty()) << "an empty clip slot";
  for (int n : {0, 2, 5, 9, 10, 29}) {
    ASSERT_LT(n, sm.VoiceOvers.count());
    EXPECT_TRUE(sm.VoiceOvers[n] && !sm.VoiceOvers[n]->name.empty()) << "voice-over " << n;
  }
  EXPECT_EQ(gw->findAllWithTag("water").size() >= 19, true) << "enough water to fill the tank";
  EXPECT_TRUE(gw->findAny("EndCollider"));
  EXPECT_TRUE(at("Bridge/Half1").GetComponent<eng::Animator>());
  EXPECT_EQ(gw->log().errorCount(), 0);
}


// The shipped truck moved onto a long level road of its own: every pedal sequence the
// driving run's car is tried with leaves it on its wheels, leaning little.
TEST_F(FireTruckScene, NoPedalSequenceTipsTheTruckOnLevelRoad) {
  float worstOverall = 0;
  for (const test::Pedals& p : test::tippingPedalSequences()) {
    SCOPED_TRACE(p.what);
    test::GameWorld g;
    ASSERT_TRUE(g->loadSceneNow("FireTruck"));
    g.frames(1);
    // A level road far below the course; the truck and its wheels are put on it.
    const eng::vec3 shift{0, -200, 0};
    g->build([&] {
      eng::Transform& road = test::addRoad(g.world(), -500, 500).transform;
      road.setLocalPosition(road.localPosition + shift + eng::vec3(0, -8.4f, 0));
    });
    for (const char* n : {"FireTruck", "WheelBack", "WheelFront"}) {
      eng::GameObject& o = *g->findAny(n);
      o.transform.setLocalPosition(o.transform.localPosition + shift);
    }
    eng::Rigidbody2D& rb = *g->findAny("FireTruck")->GetComponent<eng::Rigidbody2D>();
    CarInput& in = *g->findAny("CarInput")->GetComponent<CarInput>();
    const test::PedalRun run = test::playPedals(g.world(), rb, in, p, [&](double s) { g.seconds(s); });
    const float worst = run.worstLean, startX = run.startX;
    RecordProperty(std::string("worst_lean_") + p.what, std::to_string(worst));
    worstOverall = std::max(worstOverall, worst);
    EXPECT_LT(worst, 20) << "degrees from upright";
    EXPECT_TRUE(g->findAny("FireTruck")->GetComponent<CarController>()->grounded());
    EXPECT_NE(rb.position().x, startX) << "it drove";
    EXPECT_LT(rb.position().y, -150) << "on the level road";
  }
  std::cout << "worst lean of the truck over the pedal runs: " << worstOverall << " degrees\n";
}

namespace {

// The shipped scene with its opening skipped, as the drive begins, and the truck moved onto
// the last straight at `startX`, standing.
struct DriveEnd {
  test::GameWorld g;
  GameManager& gm = GameManager::Instance();

  explicit DriveEnd(float startX) {
    EXPECT_TRUE(g->loadSceneNow("FireTruck"));
    g.frames(2);
    g->tweens().killAll();
    gm.CutScene = gm.CutSceneStart = false;
    const float dx = startX - body().position().x;
    for (const char* n : {"FireTruck", "WheelBack", "WheelFront"}) {
      eng::Transform& t = g->findAny(n)->transform;
      t.setLocalPosition(t.localPosition + eng::vec3(dx, 7, 0));
    }
    g.seconds(0.5);
  }
  eng::Rigidbody2D& body() { return *g->findAny("FireTruck")->GetComponent<eng::Rigidbody2D>(); }
  FiretruckStart& mission() { return *g->mainCamera()->gameObject().GetComponent<FiretruckStart>(); }
  eng::vec3 camera() { return g->mainCamera()->transform().position(); }
  // Drives on the gas to the building and waits until the first floor is armed.
  void driveToTheBuilding() {
    g->findAny("CarInput")->GetComponent<CarInput>()->Gas();
    for (int i = 0; i < 60 * 10 && !gm.CutScene; ++i) g.frames(1);
    g.seconds(1.7);
  }
  // The flames of a floor that still burn.
  std::vector<eng::GameObject*> burning(int floor) {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* t : mission().FireChoosed[floor]->transform.children())
      if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
    return out;
  }
  void putOut(int floor) {
    OnCollisionFire& jet = *mission().parti->water->gameObject().GetComponent<OnCollisionFire>();
    for (eng::Transform* f : mission().FireChoosed[floor]->transform.children()) jet.OnParticleCollision(f->gameObject());
  }
};

}  // namespace

// However the truck came to the end of the drive, at full speed or creeping, it stands at the
// same place below the floors once the screen has been black, upright and held there; the
// ladder reaches the basket at every floor; and the camera, which the building's sequence
// has from the arrival on, does not move when the celebration begins.
TEST(FireTruckArrival, TheTruckStandsAtItsPlaceAndTheCameraStaysPutAtTheCelebration) {
  struct Case {
    const char* how;
    float startX;
  };
  for (const Case& c : {Case{"at full speed", 200}, Case{"creeping up to the end", 258}}) {
    SCOPED_TRACE(c.how);
    DriveEnd d(c.startX);
    const eng::vec3 spot = d.g->findAny("TruckSpot")->transform.position();
    d.g->findAny("CarInput")->GetComponent<CarInput>()->Gas();
    for (int i = 0; i < 60 * 20 && !d.gm.CutScene; ++i) d.g.frames(1);
    ASSERT_TRUE(d.gm.CutScene) << "the truck reached the end";
    d.g.seconds(1.7);  // the arrival's fades and the camera's way down to the first floor
    ASSERT_TRUE(d.mission().BuildingChoosed[0]->GetComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_NEAR(d.body().position().x, spot.x, 0.05f);
    EXPECT_NEAR(d.body().position().y, spot.y, 0.05f);
    EXPECT_NEAR(std::remainder(d.body().rotation(), 360.0f), 0, 0.5f);
    EXPECT_TRUE(d.body().isKinematic()) << "held where it stands";
    const eng::GameObject& ladder = *d.g->findAny("TruckRig/FireTruck/CanonBase/Ladder");
    const eng::GameObject& basket = *d.g->findAny("TruckRig/FireTruck/CanonBase/CanonTop");
    for (int f = 0; f < 2; ++f) {
      d.putOut(f);
      d.g.seconds(2.5);  // the camera and the basket at the next floor
      const float top = ladder.transform.position().y +
                        ladder.GetComponent<eng::MeshRenderer>()->size.y * ladder.transform.lossyScale().y;
      EXPECT_NEAR(top, basket.transform.position().y, 0.02f) << "the ladder reaches the basket at floor " << f + 2;
    }
    d.putOut(2);
    d.g.seconds(1.55);
    ASSERT_FALSE(d.gm.CutScene) << "the celebration began";
    const eng::vec3 atCelebration = d.camera();
    d.g.seconds(1);
    EXPECT_NEAR(d.camera().x, atCelebration.x, 1e-4f);
    EXPECT_NEAR(d.camera().y, atCelebration.y, 1e-4f);
    EXPECT_NEAR(atCelebration.x, 271, 1e-3f);
    EXPECT_NEAR(atCelebration.y, 0, 1e-3f);
    EXPECT_NEAR(d.body().position().x, spot.x, 0.05f) << "still there";
  }
}

// The drive as the child meets it: the hand at the gas pedal shows when the drive begins and
// goes at the first press of the pedal; the distance bar fills as the truck goes, with the
// little truck riding on it.
TEST_F(FireTruckScene, TheGasHintGoesAtTheFirstPressAndTheBarFollowsTheTruck) {
  GameManager::Instance().racePress = false;
  gw->tweens().killAll();
  mission().AfterAnimation();
  gw.seconds(1.8 + 5 + 0.1);
  eng::GameObject& gas = at("Canvas/Controls/Gas");
  eng::GameObject& hand = at("Canvas/Controls/Gas/GasHand");
  ASSERT_TRUE(gas.activeInHierarchy()) << "the drive began";
  EXPECT_TRUE(hand.activeInHierarchy());
  const eng::Slider& bar = *at("Canvas/Controls/Distance").GetComponent<eng::Slider>();
  const float startX = at("FireTruck").transform.position().x;
  const float endX = at("EndCollider").transform.position().x;
  EXPECT_NEAR(bar.value(), 0, 0.01f);
  const eng::vec2 handleAtStart = at("Canvas/Controls/Distance/Handle").transform.position();

  test::press(gw.world(), test::screenPointOf(gw.world(), gas));
  EXPECT_FALSE(hand.activeInHierarchy()) << "the hint goes once the pedal is pressed";
  gw.seconds(3);
  const float x = at("FireTruck").transform.position().x;
  ASSERT_GT(x, startX + 5) << "it drove";
  EXPECT_NEAR(bar.value(), (x - startX) / (endX - startX), 0.01f);
  EXPECT_GT(at("Canvas/Controls/Distance/Handle").transform.position().x, handleAtStart.x) << "the little truck rides on";
  test::release(gw.world(), test::screenPointOf(gw.world(), gas));
  EXPECT_FALSE(hand.activeInHierarchy()) << "and stays gone";
}

// The jet as a child plays it, through the pointer: a press puts out the flames along the
// water's way, a row across the windows, but not the whole floor, so every floor takes a
// few presses, each a small success; and every flame is within reach, so a child who
// presses on what still burns always finishes the floor.
TEST(FireTruckJet, APressPutsOutARowAndEveryFloorGoesOutInAFewPresses) {
  DriveEnd d(250);
  d.driveToTheBuilding();
  FiretruckStart& m = d.mission();
  auto burning = [&](int floor) { return d.burning(floor); };
  auto hold = [&](const eng::GameObject& flame, double seconds) {
    const eng::vec2 at = test::screenPointOf(d.g.world(), flame);
    test::press(d.g.world(), at);
    d.g.seconds(seconds);
    test::release(d.g.world(), at);
  };
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f + 1);
    ASSERT_EQ(m.localCounter, f);
    ASSERT_TRUE(m.BuildingChoosed[f]->GetComponent<eng::BoxCollider2D>()->enabled()) << "armed";
    // The press aims at the middle of the fire, where the water would reach the most.
    std::vector<eng::GameObject*> flames = burning(f);
    float midY = 0;
    for (eng::GameObject* o : flames) midY += o->transform.position().y / static_cast<float>(flames.size());
    eng::GameObject* aim = *std::min_element(flames.begin(), flames.end(), [&](auto* a, auto* b) {
      return std::abs(a->transform.position().y - midY) < std::abs(b->transform.position().y - midY);
    });
    const float aimY = aim->transform.position().y;
    hold(*aim, 2);
    EXPECT_FALSE(aim->activeSelf()) << "the flame pressed on is out";
    EXPECT_EQ(m.localCounter, f) << "one press does not put out the whole floor";
    int otherRows = 0;
    for (eng::GameObject* o : burning(f)) otherRows += std::abs(o->transform.position().y - aimY) > 0.6f;
    EXPECT_GT(otherRows, 0) << "flames above or below the water's way burn on";
    int presses = 1;
    while (m.localCounter == f && presses < 10) {
      const std::vector<eng::GameObject*> left = burning(f);
      ASSERT_FALSE(left.empty());
      hold(*left.front(), 1);
      ++presses;
    }
    EXPECT_EQ(m.localCounter, f + 1) << "out after " << presses << " presses";
    EXPECT_LE(presses, 6);
    d.g.seconds(2.5);  // to the next floor
  }
}

// Water that flies past the floor being fought reaches no flame of another floor: presses
// at every edge of each floor's box, held long, leave the other floors burning as they
// were, and every floor can still be finished.
TEST(FireTruckJet, PressesAtTheEdgesOfAFloorPutOutNoFlameOfAnotherFloor) {
  DriveEnd d(250);
  d.driveToTheBuilding();
  FiretruckStart& m = d.mission();
  auto burning = [&](int floor) { return d.burning(floor); };
  auto holdAt = [&](eng::vec2 at, double seconds) {
    test::press(d.g.world(), at);
    d.g.seconds(seconds);
    test::release(d.g.world(), at);
  };
  // Points of the box, as fractions of its size from its middle, a little inside its edges.
  const eng::vec2 edges[] = {{-0.48f, 0.48f}, {0, 0.48f}, {0.48f, 0.48f}, {-0.48f, 0},
                             {0.48f, 0},      {-0.48f, -0.48f}, {0, -0.48f}, {0.48f, -0.48f}};
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f + 1);
    ASSERT_EQ(m.localCounter, f);
    const eng::BoxCollider2D& room = *m.BuildingChoosed[f]->GetComponent<eng::BoxCollider2D>();
    for (const eng::vec2 e : edges) {
      if (m.localCounter != f) break;
      const eng::vec3 c = room.transform().position();
      const eng::vec3 p{c.x + e.x * room.size().x, c.y + e.y * room.size().y, 0};
      holdAt(test::screenPointOfWorld(d.g.world(), p), 4);
      for (int other = f + 1; other < 3; ++other)
        EXPECT_EQ(burning(other).size(), m.FireChoosed[other]->transform.children().size())
            << "a press at (" << e.x << ", " << e.y << ") of floor " << f + 1 << " reached floor " << other + 1;
    }
    int presses = 0;
    while (m.localCounter == f && presses < 12) {
      const std::vector<eng::GameObject*> left = burning(f);
      ASSERT_FALSE(left.empty()) << "every flame out and the floor not reported";
      holdAt(test::screenPointOf(d.g.world(), *left.front()), 1);
      ++presses;
    }
    ASSERT_EQ(m.localCounter, f + 1) << "the floor is finished";
    d.g.seconds(2.5);  // to the next floor
  }
}

// The arrow keys drive the truck on the road, and only there: while the opening plays the
// truck stands by the station whatever key is held.
TEST_F(FireTruckScene, TheArrowKeysDriveTheTruckOnlyOnceTheDriveBegins) {
  const float atStation = at("FireTruck").transform.position().x;
  gw->input().setKey(false, true);
  gw.seconds(4);
  EXPECT_NEAR(at("FireTruck").transform.position().x, atStation, 0.1f) << "it stood through the opening";
  gw->input().setKey(false, false);
  gw.seconds(17.9 - 4 + 0.1);  // the rest of the opening
  ASSERT_FALSE(GameManager::Instance().CutScene) << "the drive began";
  const float atStart = at("FireTruck").transform.position().x;
  gw->input().setKey(false, true);
  gw.seconds(2);
  gw->input().setKey(false, false);
  EXPECT_GT(at("FireTruck").transform.position().x, atStart + 1) << "the key drives it on the road";
}
