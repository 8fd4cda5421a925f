// The shipped car tuning on real physics: a body and two wheels on wheel joints on a flat
// road, driven through the driving input's gas and brake buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/core/GameManager.h"
#include "game/driving/CarInput.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/support/game_world.h"

using namespace rt;

namespace {

using test::Pedal;
using test::PedalStep;

// The car on a long level road, settled on its wheels, with the buttons that drive it.
struct LevelRoad {
  test::GameWorld gw;
  test::CarRig rig;
  CarInput* in = nullptr;
  float worstTilt = 0;  // degrees either way from upright, over every physics step

  LevelRoad() {
    GameManager::Instance().forGasUp = false;
    GameManager::Instance().forBrakeDown = false;
    gw->build([&] {
      addMainCamera(gw.world());
      test::addRoad(gw.world(), -300, 300);
      rig = test::addCar(gw.world(), {0, 1.3f});
      in = &gw->createObject("Buttons").AddComponent<CarInput>();
      in->carController = eng::Ref<CarController>(rig.car);
      test::addStepProbe(gw.world(), [this] {
        worstTilt = std::max(worstTilt, std::abs(std::remainder(rig.rb->rotation(), 360.0f)));
      });
    });
    gw.seconds(0.5);
  }
  void press(Pedal p) {
    switch (p) {
      case Pedal::Gas: in->Gas(); break;
      case Pedal::Brake: in->Brake(); break;
      case Pedal::Release: in->ReleaseGasBrake(); break;
    }
  }
  void play(const std::vector<PedalStep>& steps) {
    for (const PedalStep& s : steps) {
      press(s.pedal);
      gw.seconds(s.hold);
    }
  }
  float x() const { return rig.body->transform.position().x; }
  float vx() const { return rig.rb->velocity().x; }
  // Game seconds until the car runs slower than 0.3 m/s, at most `limit`.
  double secondsToStop(double limit) {
    const double from = gw->time().time();
    while (vx() > 0.3f && gw->time().time() - from < limit) gw.frames(1);
    return gw->time().time() - from;
  }
};

}  // namespace

TEST(CarDrive, GasOnAFlatRoadDrivesForwardPastTenUnitsASecondWithinFiveSecondsAndStaysUpright) {
  LevelRoad road;
  float topSpeed = 0;
  double firstFast = -1;
  test::addStepProbe(road.gw.world(), [&] {
    const float v = road.vx();
    if (v > 10 && firstFast < 0) firstFast = road.gw->time().time();
    topSpeed = std::max(topSpeed, v);
  });
  ASSERT_TRUE(road.rig.car->grounded());
  const float startX = road.x();
  const double pressedAt = road.gw->time().time();
  const int64_t fixtures = road.gw->physics().fixturesMade();
  road.in->Gas();
  road.gw.seconds(5);
  EXPECT_GT(road.x(), startX + 20) << "it drives towards +x";
  EXPECT_EQ(road.gw->physics().fixturesMade(), fixtures) << "driving rebuilds none of the car's shapes";
  ASSERT_GE(firstFast, 0) << "top speed " << topSpeed;
  EXPECT_LT(firstFast - pressedAt, 5.0);
  EXPECT_LT(road.worstTilt, 30) << "stays on its wheels";
  EXPECT_TRUE(road.rig.car->grounded());
  EXPECT_GT(road.rig.car->speed, 10);
}

// Letting go of the gas and the brake's first press both cut the power: from cruising speed
// the car rolls out to a stop in about two and a half seconds.
TEST(CarDrive, WithoutPowerTheCarRollsOutFromCruisingSpeedInTwoToThreeSeconds) {
  for (const Pedal cut : {Pedal::Release, Pedal::Brake}) {
    SCOPED_TRACE(cut == Pedal::Release ? "gas let go" : "first brake press");
    LevelRoad road;
    road.play({{Pedal::Gas, 6}});
    const float cruising = road.vx();
    ASSERT_GT(cruising, 11);
    road.press(cut);
    const double s = road.secondsToStop(10);
    RecordProperty(cut == Pedal::Release ? "rollout_seconds" : "first_brake_seconds", std::to_string(s));
    EXPECT_GE(s, 2.0) << "from " << cruising << " m/s";
    EXPECT_LE(s, 3.0) << "from " << cruising << " m/s";
    EXPECT_LT(road.worstTilt, 10);
  }
}

// Whatever the order and timing of the pedals, the car on level road stays on its wheels:
// it leans a little when the wheels turn the other way, never far enough to tip.
TEST(CarDrive, NoPedalSequenceTurnsTheCarOverOnLevelRoad) {
  for (const test::Pedals& p : test::tippingPedalSequences()) {
    SCOPED_TRACE(p.what);
    LevelRoad road;
    road.play(p.steps);
    EXPECT_LT(road.worstTilt, 20) << "degrees from upright";
    EXPECT_TRUE(road.rig.car->grounded());
  }
}
