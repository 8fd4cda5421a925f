// The camera's places come from the scene: a scene laid out elsewhere moves the camera
// there, at every step of the mission.
#include <gtest/gtest.h>

#include "tests/game/missions/firetruck/mission_fixture.h"

using namespace rt;

TEST(FireMissionCameraPlaces, TheCameraGoesWhereTheSceneSays) {
  test::MissionWorld m;
  m.open();
  FiretruckStart& s = m.mission();
  s.stationView = {-50, -60, -15};
  s.stationPanTo = {-52, -60, -15};
  s.driveView = {10, -70, -15};
  s.buildingX = 500;
  s.floorViews = std::vector<float>{1, 11, 21};
  auto near = [&](eng::vec2 want) {
    const eng::vec3 c = m.camera();
    return glm::distance(eng::vec2(c), want) < 1e-3f;
  };
  m.gw.seconds(6);  // the way down the building
  EXPECT_NEAR(m.camera().y, 1, 1e-3f);
  m.gw.seconds(0.7);  // through black to the station
  EXPECT_TRUE(near({-50, -60}));
  m.gw.seconds(2.6);
  EXPECT_TRUE(near({-52, -60})) << "the pan";
  m.gw.seconds(test::kToDrive + 0.1 - 9.3);
  EXPECT_TRUE(near({10, -70})) << "the start of the drive";
  m.mission().OnReachingEnd();
  m.gw.seconds(0.7);
  EXPECT_TRUE(near({500, 21})) << "in at the top";
  m.gw.seconds(test::kToFirstFloor - 0.7 + 0.1);
  EXPECT_TRUE(near({500, 1}));
  for (int f = 0; f < 2; ++f) {
    m.putOutFloor(f);
    m.gw.seconds(test::kToNextFloor + 0.1);
    EXPECT_NEAR(m.camera().y, f == 0 ? 11 : 21, 1e-3f) << "floor " << f + 2;
  }
  m.putOutFloor(2);
  m.gw.seconds(test::kToCelebration + 0.1);
  EXPECT_TRUE(near({500, 1})) << "down for the celebration";
}
