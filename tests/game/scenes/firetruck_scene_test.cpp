// The shipped fire-truck scene: what the mission's steps assume of its layout, what it
// plays, and the truck on the driving run's physics (it keeps its wheels on level road
// whatever the pedals do).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/CarController.h"
#include "game/driving/CarInput.h"
#include "game/missions/firetruck/FiretruckStart.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/support/game_world.h"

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

namespace {

enum class Pedal { Gas, Brake, Release };
struct PedalStep {
  Pedal pedal;
  double hold;
};
struct Pedals {
  const char* what;
  std::vector<PedalStep> steps;
};

}  // namespace

// The shipped truck moved onto a long level road of its own: every pedal sequence the
// driving run's car is tried with leaves it on its wheels, leaning little.
TEST_F(FireTruckScene, NoPedalSequenceTipsTheTruckOnLevelRoad) {
  using enum Pedal;
  const Pedals table[] = {
      {"drive, brake, brake (reverse at speed), gas",
       {{Gas, 4}, {Release, 0.1}, {Brake, 0.3}, {Release, 0.2}, {Brake, 2}, {Release, 0.2}, {Gas, 3}}},
      {"reverse at once from full speed", {{Gas, 5}, {Brake, 0.1}, {Release, 0.05}, {Brake, 3}}},
      {"full speed backwards, then gas", {{Brake, 0.2}, {Release, 0.1}, {Brake, 5}, {Release, 0.05}, {Gas, 3}}},
      {"quick taps", {{Gas, 3}, {Brake, 0.2}, {Release, 0.1}, {Brake, 0.7}, {Gas, 0.7}, {Brake, 0.7}, {Gas, 1.5}}},
  };
  float worstOverall = 0;
  for (const Pedals& p : table) {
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
    float worst = 0;
    test::addStepProbe(g.world(), [&] { worst = std::max(worst, std::abs(std::remainder(rb.rotation(), 360.0f))); });
    g.seconds(0.5);
    const float startX = rb.position().x;
    for (const PedalStep& s : p.steps) {
      if (s.pedal == Gas) in.Gas();
      if (s.pedal == Brake) in.Brake();
      if (s.pedal == Release) in.ReleaseGasBrake();
      g.seconds(s.hold);
    }
    RecordProperty(std::string("worst_lean_") + p.what, std::to_string(worst));
    worstOverall = std::max(worstOverall, worst);
    EXPECT_LT(worst, 20) << "degrees from upright";
    EXPECT_TRUE(g->findAny("FireTruck")->GetComponent<CarController>()->grounded());
    EXPECT_NE(rb.position().x, startX) << "it drove";
    EXPECT_LT(rb.position().y, -150) << "on the level road";
  }
  std::cout << "worst lean of the truck over the pedal runs: " << worstOverall << " degrees\n";
}
