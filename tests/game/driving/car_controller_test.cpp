// The car's physics step: motor speeds, tilt torque, wheel dust and smoke, engine pitch,
// the ground probe and the signed speed. The car floats (no gravity) so that one physics
// step can be read on its own; a ray that meets nothing reads as a hit at (0, 0), so a car
// at y 1.5 counts as on the ground and one at y 3 as in the air.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/render/camera.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/driving/drive_kit.h"
#include "tests/support/game_world.h"

using namespace rt;

namespace {

constexpr float kGroundY = 1.5f;
constexpr float kAirY = 3.0f;

// What the probe sees in one physics step, copied by value so that later steps cannot change it.
struct FirstStep {
  float back = 0, front = 0;  // motor speeds after the car's step
  float angular = 0;          // the body's angular velocity after the physics step, deg/s
  bool dust = false, smoke = false;
  float pitch = 0;
  float throttle = 0;
};

// Holds one world, its car and the recorded steps. Tests that run a table swap in a fresh
// GameWorld for each case, clear `steps` and call build again, which refills `rig`. The earlier
// world dies at the end of that pass, so pointers taken from an older rig must not be kept.
struct Floating : ::testing::Test {
  test::GameWorld gw;
  test::CarRig rig;
  std::vector<FirstStep> steps;

  // A floating car at height y; `setup` runs before the car starts.
  void build(float y, const std::function<void(test::CarRig&)>& setup = {}, bool withRoad = false) {
    gw->build([&] {
      addMainCamera(gw.world());
      if (withRoad) test::addRoad(gw.world(), -50, 50);
      rig = test::addCar(gw.world(), {0, y}, 0);
      // The expected numbers in the tests are worked out from these two values, so they are set
      // here whatever addCar chose. `setup` runs after them and may override them.
      rig.car->motorPower = 40;  // the script's own defaults
      rig.car->decelerationSpeed = 0.3f;
      if (setup) setup(rig);
      // One record is added per physics step, after the car's own step, so steps[0] holds the
      // result of the first one.
      test::addStepProbe(gw.world(), [this] {
        FirstStep s;
        s.back = rig.back->motor().motorSpeed;
        s.front = rig.front->motor().motorSpeed;
        s.dust = rig.dust->emission.enabled;
        s.smoke = rig.smoke->emission.enabled;
        s.pitch = rig.engine->pitch;
        s.throttle = rig.car->HoriTemp;
        steps.push_back(s);
      });
    });
  }
  // Runs frames until n physics steps have happened.
  void runSteps(size_t n) {
    while (steps.size() < n) gw.frames(1);
  }
};

}  // namespace

TEST_F(Floating, MotorSpeedsAfterOnePhysicsStep) {
  struct Case {
    const char* name;
    float y;
    float throttle;
    float startMotor;
    float velocityX;
    float expected;
  };
  const float dt = 0.02f;
  // With dt 0.02, a rate of 1.4 closes 2.8% of the gap in a step: from 0 towards -40 gives -1.12,
  // and from -40 towards 0 gives -38.88. Braking at a rate of 3 closes 6%, so 30 becomes 28.2.
  // Coasting subtracts a fixed 0.3 and stops at 0, so 0.2 does not overshoot to -0.1.
  const Case cases[] = {
      {"gas from rest moves towards -40 by dt x 1.4", kGroundY, 1, 0, 0, -40 * dt * 1.4f},
      {"gas above the limit has no power: towards 0", kGroundY, 1, -40, 20, -40 + 40 * dt * 1.4f},
      {"gas in the air leaves the motors", kAirY, 1, -10, 0, -10},
      {"reverse moves towards +40", kGroundY, -1, 0, 0, 40 * dt * 1.4f},
      {"reverse faster than 14 backwards brakes with dt x 3", kGroundY, -1, 30, -20, 30 - 30 * dt * 3},
      {"reverse in the air leaves the motors", kAirY, -1, 12, 0, 12},
      {"no input coasts 0.3 a step", kGroundY, 0, -40, 0, -39.7f},
      {"no input stops at 0", kGroundY, 0, 0.2f, 0, 0},
      {"no input in the air leaves the motors", kAirY, 0, -25, 0, -25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameWorld fresh;
    // After the swap `fresh` holds the previous case's world and destroys it when this pass ends;
    // the new case is built in `gw`.
    std::swap(gw, fresh);
    steps.clear();
    build(c.y, [&](test::CarRig& r) {
      r.car->HoriTemp = c.throttle;
      // The motor is set before the car starts, so the car reads 900 as its torque and has to keep
      // it when it changes the speed.
      r.back->setMotor({c.startMotor, 900});
      r.front->setMotor({c.startMotor, 900});
      r.rb->setVelocity({c.velocityX, 0});
    });
    runSteps(1);
    EXPECT_NEAR(steps[0].back, c.expected, 1e-4);
    EXPECT_NEAR(steps[0].front, c.expected, 1e-4);
    EXPECT_EQ(rig.back->motor().maxMotorTorque, 900) << "the torque read at start stays";
  }
}

TEST_F(Floating, CoastingFromFullSpeedReachesZeroAfter134Steps) {
  build(kGroundY, [](test::CarRig& r) {
    r.back->setMotor({-40, 900});
    r.front->setMotor({-40, 900});
  });
  runSteps(200);
  // 40 / 0.3 is 133.3, so 133 steps leave -0.1 and the 134th reaches 0. `stopped` becomes the
  // index of the first zero record, 133, hence the + 1 below. Record 99 follows 100 steps: -40 +
  // 30 = -10.
  size_t stopped = 0;
  while (stopped < steps.size() && steps[stopped].back != 0) ++stopped;
  EXPECT_EQ(stopped + 1, 134u) << "0.3 per step, not scaled by the step's length";
  EXPECT_NEAR(steps[0].back, -39.7f, 1e-4);
  EXPECT_NEAR(steps[99].back, -10.0f, 1e-3);
}

TEST_F(Floating, GasHeldApproachesFullMotorSpeedALittleEachStep) {
  build(kGroundY, [](test::CarRig& r) { r.car->HoriTemp = 1; });
  runSteps(100);
  float expected = 0;
  for (size_t i = 0; i < 100; ++i) {
    // The same 2.8% of the remaining gap as in the single-step test, applied again and again. The
    // steps shrink as the speed nears -40: after 100 of them about 5.8% of the gap is left, near
    // -37.7, so full speed is approached but not reached.
    expected += (-40 - expected) * 0.02f * 1.4f;
    ASSERT_NEAR(steps[i].back, expected, 1e-3) << "step " << i;
  }
  EXPECT_LT(steps[99].back, -37);
  EXPECT_GT(steps[99].back, -40);
}

TEST_F(Floating, TiltTorqueFollowsTheInputOnTheGroundAndInTheAir) {
  struct Case {
    float y;
    float throttle;
    float rotateForce;
    int sign;  // of the body's turn after one step
  };
  // The first row must turn the body with a force of 140, because it sets the unit that the other
  // rows are measured against. The last row doubles the force and must double the turn.
  const Case cases[] = {{kGroundY, 1, 140, 1}, {kGroundY, -1, 140, -1}, {kGroundY, 0, 140, 0},
                        {kAirY, 1, 140, 1},    {kAirY, -1, 140, -1},    {kAirY, 0, 140, 0},
                        {kAirY, 1, 280, 1}};
  std::optional<float> unit;  // the turn that 140 N m gives in one step
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " throttle " << c.throttle << " force " << c.rotateForce);
    test::GameWorld fresh;
    std::swap(gw, fresh);
    steps.clear();
    build(c.y, [&](test::CarRig& r) {
      r.car->HoriTemp = c.throttle;
      r.car->RotateForce = c.rotateForce;
      // Motors without torque: only the tilt turns the body.
      r.back->setMotor({0, 0});
      r.front->setMotor({0, 0});
    });
    runSteps(1);
    while (steps.size() == 1 && gw->time().time() < 0.04) gw.frames(1);
    const float w = rig.rb->angularVelocity();
    if (c.sign == 0) {
      EXPECT_NEAR(w, 0, 1e-4);
      continue;
    }
    EXPECT_EQ(w > 0 ? 1 : -1, c.sign);
    // Comparing with a measured turn keeps the body's mass and inertia out of the test. Rows
    // without input have left the loop before this point, so the unit cannot become 0 through
    // them.
    if (!unit) unit = std::abs(w);
    EXPECT_NEAR(std::abs(w), *unit * c.rotateForce / 140, *unit * 0.01f);
  }
}

TEST_F(Floating, WheelDustAndSmokeSwitches) {
  struct Case {
    const char* name;
    float y;
    float throttle;
    float velocityX;
    bool onBefore;  // both switched on after start
    bool dust, smoke;
  };
  // The state before the step is chosen so that a change shows: gas from rest begins with both
  // off, gas at 18 u/s with both on. Reverse runs from both states, since one alone could not tell
  // "left as it was" from "set to that value".
  const Case cases[] = {
      {"gas from rest throws dust and smoke", kGroundY, 1, 0, false, true, true},
      {"gas at 5 u/s: no dust, smoke below 17", kGroundY, 1, 5, true, false, true},
      {"gas above 17 u/s: no smoke", kGroundY, 1, 18, true, false, false},
      {"gas in the air: no dust", kAirY, 1, 0, true, false, true},
      {"reverse keeps both as they were (on)", kGroundY, -1, 0, true, true, true},
      {"reverse keeps both as they were (off)", kGroundY, -1, 0, false, false, false},
      {"no input keeps both", kGroundY, 0, 0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameWorld fresh;
    std::swap(gw, fresh);
    steps.clear();
    build(c.y, [&](test::CarRig& r) { r.rb->setVelocity({c.velocityX, 0}); });
    // One frame runs the car's start but no physics step yet, which the next line makes sure of.
    // The test needs this gap to set the emitters between the two.
    gw.frames(1);
    ASSERT_TRUE(steps.empty());
    EXPECT_FALSE(rig.dust->emission.enabled) << "start switches the dust off";
    EXPECT_FALSE(rig.smoke->emission.enabled) << "start switches the smoke off";
    // Doing this in the setup callback would have no effect, because start switches both emitters
    // off afterwards.
    rig.dust->setEmissionEnabled(c.onBefore);
    rig.smoke->setEmissionEnabled(c.onBefore);
    rig.car->HoriTemp = c.throttle;
    runSteps(1);
    EXPECT_EQ(steps[0].dust, c.dust);
    EXPECT_EQ(steps[0].smoke, c.smoke);
  }
}

TEST_F(Floating, WheelDustIsPlacedAtItsPointWhenStartingOff) {
  build(kGroundY, [](test::CarRig& r) { r.car->HoriTemp = 1; });
  runSteps(1);
  // The emitter is moved by the car when the gas goes on; the test compares x and y and leaves the
  // depth open.
  const eng::vec3 at = gw->find("Car/DustPoint")->transform.position();
  const eng::vec3 dust = gw->find("Car/WheelDust")->transform.position();
  EXPECT_NEAR(dust.x, at.x, 1e-3);
  EXPECT_NEAR(dust.y, at.y, 1e-3);
}

TEST_F(Floating, EnginePitchFollowsTheThrottle) {
  struct Case {
    float throttle;
    float pitchBefore;
    float expected;  // after one step: pitch + (target - pitch) x 0.02 x 5
  };
  // Each step closes a tenth of the gap to the target, 2.4 with gas and 1 otherwise: 1 becomes
  // 1.14, 2 becomes 1.9 and 2.4 becomes 2.26. Reverse aims at the same 1 as no input.
  const Case cases[] = {{1, 1, 1 + (2.4f - 1) * 0.1f}, {0, 2, 2 + (1 - 2) * 0.1f}, {-1, 2.4f, 2.4f + (1 - 2.4f) * 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throttle);
    test::GameWorld fresh;
    std::swap(gw, fresh);
    steps.clear();
    build(kGroundY, [&](test::CarRig& r) {
      r.car->HoriTemp = c.throttle;
      r.engine->pitch = c.pitchBefore;
    });
    runSteps(1);
    EXPECT_NEAR(steps[0].pitch, c.expected, 1e-4);
  }
}

TEST_F(Floating, WithoutMobileInputTheKeyboardAxisOverwritesAButtonAfterOneStep) {
  build(kGroundY, [](test::CarRig& r) {
    r.car->isMobile = false;
    r.car->HoriTemp = 1;
  });
  runSteps(2);
  // The step drives the motors first and reads the axis last. So step one still uses the button's
  // 1 and gives -1.12, and step two finds 0 and coasts back by 0.3 to -0.82.
  EXPECT_NEAR(steps[0].back, -40 * 0.028f, 1e-4) << "the button drives one step";
  EXPECT_EQ(steps[0].throttle, 0) << "then the axis (0) is copied in";
  EXPECT_NEAR(steps[1].back, -40 * 0.028f + 0.3f, 1e-4) << "and the car coasts";
}

TEST_F(Floating, WithoutItsRigidBodyACoastingCarStillTunesItsEngine) {
  build(kGroundY);
  gw.frames(2);
  // Only the body component goes; the car object and its script stay and keep running. The two
  // frames before let the car start while it still had its body.
  gw->destroy(*rig.rb);
  gw.frames(1);
  // Raised to the full-gas pitch, so that any physics step without input has to lower it.
  rig.engine->pitch = 2.4f;
  gw->log().clear();
  gw.frames(3);  // two physics steps or more
  EXPECT_LT(rig.engine->pitch, 2.4f) << "the pitch sinks towards minP";
  int carLines = 0;
  // Only lines naming CarController are counted, so messages from other scripts cannot upset the
  // total. Three frames give three lines; a physics step that also missed the body would add more.
  for (const auto& l : gw->log().lines()) carLines += l.text.find("CarController") != std::string::npos;
  EXPECT_EQ(carLines, 3) << "only the speed reading misses the body, once a frame";
}

TEST_F(Floating, GroundProbe) {
  struct Case {
    const char* name;
    float y;
    bool road;       // top at y = 0
    bool underbody;  // a collider of the car's own right below its origin
    bool grounded;
  };
  // The limit lies between 1.5, which counts as ground, and 2.5, which does not. At y 40 the
  // answer is the same whether the ray reaches the road or misses, because both read a hit at
  // height 0.
  const Case cases[] = {
      {"nothing below, y 1.5: the miss reads (0, 0)", 1.5f, false, false, true},
      {"nothing below, y 3: airborne", 3, false, false, false},
      {"its own underbody is no ground", 3, false, true, false},
      {"road 1.3 below", 1.3f, true, false, true},
      {"road 2.5 below", 2.5f, true, true, false},
      {"high above the road", 40, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameWorld fresh;
    std::swap(gw, fresh);
    steps.clear();
    build(
        c.y,
        [&](test::CarRig& r) {
          if (!c.underbody) return;
          eng::GameObject& under = gw->createObject("Underbody", r.body);
          // At 0.9 below the origin this collider is closer than the road at 1.3 that counts as
          // ground, so the car would read as grounded if the probe accepted its own parts.
          under.transform.setLocalPosition({0, -0.9f, 0});
          under.AddComponent<eng::BoxCollider2D>(eng::vec2{1, 0.2f});
        },
        c.road);
    runSteps(2);  // the bodies are in the simulation from the first step
    gw.frames(1);
    EXPECT_EQ(rig.car->grounded(), c.grounded);
  }
}

TEST_F(Floating, SpeedIsTheBodysSpeedNegativeWhileReverseIsHeld) {
  struct Case {
    float throttle;
    eng::vec2 velocity;
    float expected;
  };
  // The size is the length of the velocity, so (3, 4) gives 5, and the sign comes from the
  // throttle alone. A car still rolling forwards at 5 with reverse held therefore reads -5.
  const Case cases[] = {{0, {3, 4}, 5}, {1, {6, 0}, 6}, {-1, {5, 0}, -5}, {-1, {-2, 0}, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    test::GameWorld fresh;
    std::swap(gw, fresh);
    steps.clear();
    // In the air the car leaves its motors alone, and the wheels get the body's velocity so that
    // their joints do not pull it to another speed.
    build(kAirY, [&](test::CarRig& r) {
      r.car->HoriTemp = c.throttle;
      r.rb->setVelocity(c.velocity);
      r.backWheel->setVelocity(c.velocity);
      r.frontWheel->setVelocity(c.velocity);
    });
    gw.frames(1);
    EXPECT_NEAR(rig.car->speed, c.expected, 1e-3);
  }
}

TEST_F(Floating, TheMainCameraStandsBackByTheCameraDistance) {
  build(kGroundY, [](test::CarRig& r) { r.car->cameraDistance = 22; });
  // No frame is run first: the camera is already in place when build returns. The distance is a
  // positive number, and the camera stands on the negative z side.
  const eng::vec3 cam = gw->mainCamera()->transform().position();
  EXPECT_EQ(cam.z, -22);
  EXPECT_EQ(cam.x, 0);
}

// Does without the fixture, whose build adds a main camera. The emitter check shows that start
// carries on after the camera is found missing.
TEST(CarWithoutCamera, IsOneLogLineAndTheCarStillStarts) {
  test::GameWorld gw;
  test::CarRig rig;
  gw->build([&] { rig = test::addCar(gw.world(), {0, 10}, 0); });
  gw.frames(1);
  EXPECT_EQ(gw->log().errorCount(), 1);
  EXPECT_TRUE(gw->log().containsPart("CarController"));
  EXPECT_FALSE(rig.dust->emission.enabled) << "start ran";
}
