// The menus move: a tapped vehicle answers at once (a hop when it leads on, a shake while it
// is locked), the hands tap at what they show, and the title breathes (the play button
// pulses, the clouds drift). Each motion stays near its place and comes back to it.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "tests/support/game_world.h"

using namespace rt;
using rt::test::GameWorld;

namespace {

eng::Transform& at(GameWorld& gw, const std::string& path) {
  eng::GameObject* o = gw->findAny(path);
  if (!o) throw std::runtime_error("no object " + path);
  return o->transform;
}

}  // namespace

TEST(VehicleTap, AnOpenVehicleHopsAtOnceAndALockedOneShakesAndBothComeBack) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow("VehicleSelection"));
  gw.frames(2);
  const eng::vec3 truckHome = at(gw, "FireTruckStand/Vehicle").localPosition;
  const eng::vec3 policeHome = at(gw, "PoliceStand/Vehicle").localPosition;

  gw.tap("PoliceStand/Vehicle");  // locked on a fresh install
  float sideways = 0;
  for (int i = 0; i < 12; ++i) {
    gw.frames(1);
    sideways = std::max(sideways, std::abs(at(gw, "PoliceStand/Vehicle").localPosition.x - policeHome.x));
  }
  EXPECT_GT(sideways, 0.05f) << "the locked car shakes within 0.2 s";
  EXPECT_LT(sideways, 0.3f);
  gw.seconds(0.4);
  EXPECT_LT(glm::distance(at(gw, "PoliceStand/Vehicle").localPosition, policeHome), 1e-3f);

  gw.tap("FireTruckStand/Vehicle");
  float up = 0;
  for (int i = 0; i < 18; ++i) {
    gw.frames(1);
    up = std::max(up, at(gw, "FireTruckStand/Vehicle").localPosition.y - truckHome.y);
  }
  EXPECT_GT(up, 0.3f) << "the fire truck hops within 0.3 s of the tap";
  gw.seconds(0.8);
  EXPECT_EQ(gw->activeScene().name, "VehicleSelection");
  EXPECT_LT(glm::distance(at(gw, "FireTruckStand/Vehicle").localPosition, truckHome), 1e-3f)
      << "and lands where it stood before the loading scene comes";
  EXPECT_EQ(gw->log().errorCount(), 0);
}

namespace {

struct Hands {
  const char* scene;
  std::vector<std::string> hands;
  float reach;  // how far a tap of the hand goes, in its parent's units
};

void PrintTo(const Hands& c, std::ostream* os) { *os << c.scene; }

}  // namespace

class HandsTap : public ::testing::TestWithParam<Hands> {};

TEST_P(HandsTap, EveryHandTapsToAndFroNearItsPlace) {
  const Hands& c = GetParam();
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow(c.scene));
  gw.frames(2);
  for (const std::string& h : c.hands) {
    SCOPED_TRACE(h);
    eng::GameObject* hand = gw->findAny(h);
    ASSERT_NE(hand, nullptr);
    // Each shows in some visit, with its vehicle's group; here all of them at once.
    hand->SetActive(true);
    hand->transform.parent()->gameObject().SetActive(true);
    const eng::vec3 home = hand->transform.localPosition;
    float farthest = 0;
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {  // a second: more than one tap there and back
      gw.frames(1);
      const float d = glm::distance(hand->transform.localPosition, home);
      farthest = std::max(farthest, d);
      if (i > 30) nearest = std::min(nearest, d);
    }
    EXPECT_GT(farthest, 0.5f * c.reach) << "it moves";
    EXPECT_LT(farthest, 1.5f * c.reach) << "a small tap, not a walk";
    EXPECT_LT(nearest, 0.25f * c.reach) << "and comes back";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, HandsTap,
    ::testing::Values(Hands{"VehicleSelection",
                            {"FireTruckStand/Hand", "PoliceStand/Hand", "BoatStand/Hand", "HeliStand/Hand"},
                            0.128f},
                      Hands{"MissionSelection",
                            {"Canvas/police/forPoliceHand", "Canvas/police/jewHand", "Canvas/fireTruck/forTruckHand",
                             "Canvas/fireTruck/handForHouse", "Canvas/boat/rescueHand", "Canvas/boat/cleanHand",
                             "Canvas/helliMode/heliFireHand", "Canvas/helliMode/heliManHand"},
                            14.2f}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST(TitleBreathes, ThePlayButtonPulsesAndTheCloudsDrift) {
  GameWorld gw;
  ASSERT_TRUE(gw->loadSceneNow("MainMenu"));
  gw.frames(2);
  const std::vector<std::string> clouds = {"Canvas/Clouds/BigCloud", "Canvas/Clouds/HighCloud",
                                           "Canvas/Clouds/SmallCloudLeft", "Canvas/Clouds/SmallCloudRight"};
  std::vector<eng::vec3> start;
  for (const std::string& c : clouds) start.push_back(at(gw, c).localPosition);
  float smallest = 1e9f, largest = 0;
  for (int i = 0; i < 120; ++i) {
    gw.frames(1);
    const float s = at(gw, "Canvas/PlayButton").localScale.x;
    smallest = std::min(smallest, s);
    largest = std::max(largest, s);
  }
  EXPECT_LE(smallest, 1.01f);
  EXPECT_GE(largest, 1.04f) << "the play button swells";
  EXPECT_LE(largest, 1.1f) << "gently";
  for (size_t i = 0; i < clouds.size(); ++i) {
    const eng::vec3 now = at(gw, clouds[i]).localPosition;
    EXPECT_GT(std::abs(now.x - start[i].x), 2.0f) << clouds[i] << " drifts";
    EXPECT_NEAR(now.y, start[i].y, 1e-3f) << clouds[i] << " along the sky";
  }
}
