// The shipped car tuning on real physics: a body and two wheels on wheel joints on a flat
// road, gas held through the driving input's gas button.
#include <gtest/gtest.h>

#include <cmath>

#include "game/driving/CarInput.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/support/game_world.h"

using namespace rt;

TEST(CarDrive, GasOnAFlatRoadDrivesForwardPastTenUnitsASecondWithinFiveSecondsAndStaysUpright) {
  test::GameWorld gw;
  test::CarRig rig;
  CarInput* in = nullptr;
  float topSpeed = 0, worstTilt = 0, firstFast = -1;
  gw->build([&] {
    addMainCamera(gw.world());
    test::addRoad(gw.world(), -20, 300);
    rig = test::addCar(gw.world(), {0, 1.3f});
    in = &gw->createObject("Buttons").AddComponent<CarInput>();
    in->carController = eng::Ref<CarController>(rig.car);
    test::addStepProbe(gw.world(), [&] {
      const float v = rig.rb->velocity().x;
      if (v > 10 && firstFast < 0) firstFast = static_cast<float>(gw->time().time());
      topSpeed = std::max(topSpeed, v);
      float tilt = std::fmod(std::abs(rig.rb->rotation()), 360.0f);
      worstTilt = std::max(worstTilt, std::min(tilt, 360 - tilt));
    });
  });
  gw.seconds(0.5);  // settle on the wheels
  ASSERT_TRUE(rig.car->grounded());
  const float startX = rig.body->transform.position().x;
  const double pressedAt = gw->time().time();
  in->Gas();
  gw.seconds(5);
  const float x = rig.body->transform.position().x;
  EXPECT_GT(x, startX + 20) << "it drives towards +x";
  ASSERT_GE(firstFast, 0) << "top speed " << topSpeed;
  EXPECT_LT(firstFast - pressedAt, 5.0);
  EXPECT_LT(worstTilt, 30) << "stays on its wheels";
  EXPECT_TRUE(rig.car->grounded());
  EXPECT_GT(rig.car->speed, 10);
}
