// Wheel joints: a negative motor speed drives the car forward (+x), the maximum torque
// limits the drive, the suspension holds the wheels, speeds read in degrees per second.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace rt::test;

// Puts a car on two wheels, and a bar on a hinge, into a simulated world and checks where they end
// up. Each case builds a TestWorld of its own, so nothing carries over from one to the next.
// Control runs the same way through the cases: build the objects, set the joint, let time pass
// with seconds() or frames(), then read positions and the joint's own speed, torque, travel or
// angle. Physical results are compared within ranges, because a simulation settles near a value,
// not exactly on it.
TEST(WheelJoint2D, TheCarStandsOnItsWheels) {
  TestWorld tw;
  Car car = makeCar(tw.world());
  tw.seconds(2);
  EXPECT_TRUE(car.backJoint->isActiveJoint());
  EXPECT_EQ(tw->physics().jointCount(), 2);
  // Wheels on the road, body above them, nothing rolled away.
  EXPECT_NEAR(car.back->transform.position().y, 0.5f, 0.03f);
  EXPECT_GT(car.body->transform.position().y, 0.9f);
  EXPECT_NEAR(car.body->transform.position().x, 0.0f, 0.05f);
  EXPECT_NEAR(car.front->transform.position().x - car.back->transform.position().x, 2.0f, 0.02f);
}

namespace {

// One row of the table: speed and torque go to setMotor unchanged, and the body's x must lie
// strictly between minX and maxX.
struct DriveCase {
  float speed;  // deg/s
  float torque;
  float minX, maxX;  // where the car's body is after 2 s
};

class Drive : public ::testing::TestWithParam<DriveCase> {};

}  // namespace

TEST_P(Drive, MotorSpeedSignAndTorqueLimit) {
  const DriveCase& c = GetParam();
  TestWorld tw;
  Car car = makeCar(tw.world());
  tw.seconds(0.5);  // settle
  car.setMotor(c.speed, c.torque);
  tw.seconds(2);
  const float x = car.body->transform.position().x;
  EXPECT_GT(x, c.minX) << "speed " << c.speed << " torque " << c.torque;
  EXPECT_LT(x, c.maxX) << "speed " << c.speed << " torque " << c.torque;
  // The sign of the torque follows the direction of the drive, so its size is compared. The margin
  // is relative plus absolute: a limit of 500 allows 500.501, and a limit of 0 still allows 0.001
  // for rounding.
  EXPECT_LE(std::abs(car.backJoint->motorTorque()), c.torque * 1.001f + 1e-3f);
}

// -720 deg/s on a wheel of radius 0.5 rolls at about 6.3 m/s once reached.
INSTANTIATE_TEST_SUITE_P(Table, Drive,
                         ::testing::Values(DriveCase{-720, 500, 6, 13},     // forward
                                           DriveCase{720, 500, -13, -6},    // backward
                                           DriveCase{0, 500, -0.05f, 0.05f},  // a motor at 0 holds the wheels
                                           DriveCase{-720, 2, -0.5f, 1.2f},   // too weak to get far
                                           DriveCase{-720, 0, -0.05f, 0.05f}));

TEST(WheelJoint2D, MoreTorqueGetsAwayFaster) {
  float reached[2];
  const float torques[2] = {10, 100};
  for (int i = 0; i < 2; ++i) {
    TestWorld tw;
    Car car = makeCar(tw.world());
    tw.seconds(0.5);
    // Both runs ask for the same speed, so the torque is the one difference between them.
    car.setMotor(-2000, torques[i]);
    tw.seconds(1);
    reached[i] = car.body->transform.position().x;
  }
  EXPECT_GT(reached[0], 0.1f);
  EXPECT_GT(reached[1], reached[0] * 2);
}

TEST(WheelJoint2D, JointSpeedReadsTheWheelsTurnInDegreesPerSecond) {
  TestWorld tw;
  Car car = makeCar(tw.world());
  bodyOf(*car.body).setBodyType(RigidbodyType2D::Static);  // on a stand: wheels spin free
  car.body->transform.setLocalPosition({0, 5, 0});
  car.setMotor(-360, 100);
  tw.seconds(1);
  // The body is static and does not turn, so the joint's speed relative to it equals the wheel's
  // own angular velocity, checked next: one clockwise turn a second, -360.
  EXPECT_NEAR(car.backJoint->jointSpeed(), -360.0f, 1.0f);
  EXPECT_NEAR(bodyOf(*car.back).angularVelocity(), -360.0f, 1.0f) << "clockwise";
  EXPECT_EQ(car.backJoint->motor(), (JointMotor2D{-360, 100}));
  car.backJoint->setUseMotor(false);
  EXPECT_FALSE(car.backJoint->useMotor());
}

TEST(WheelJoint2D, ARigidAxleHasNoTravelAndASpringSags) {
  // A frequency of 0 makes the suspension rigid, while 2 gives a spring that yields under the
  // body's weight.
  for (float freq : {0.0f, 2.0f}) {
    TestWorld tw;
    Car car = makeCar(tw.world());
    car.backJoint->setSuspension({0.7f, freq, 90});
    car.frontJoint->setSuspension({0.7f, freq, 90});
    tw.seconds(3);
    const float travel = car.backJoint->jointTranslation();
    if (freq == 0)
      EXPECT_NEAR(travel, 0.0f, 0.01f);
    else
      EXPECT_GT(travel, 0.05f) << "the body sinks on its springs: the wheels ride up its axis";
  }
}

TEST(WheelJoint2D, WithoutItsBodysRigidbodyTheJointSaysSoOnce) {
  TestWorld tw;
  GameObject& frame = tw->createObject("Frame");
  GameObject& wheel = makeBall(tw.world(), "Wheel", {0, 0}, 0.5f);
  auto& j = frame.AddComponent<WheelJoint2D>();
  j.connectedBody = Ref<Rigidbody2D>(&bodyOf(wheel));
  // Several frames, so that a message repeated on each of them would push the count above one.
  tw.frames(5);
  EXPECT_FALSE(j.isActiveJoint());
  EXPECT_EQ(tw->log().errorCount(), 1);
  EXPECT_TRUE(tw->log().containsPart("needs a Rigidbody2D on the same object"));
}

// A copied car (a prefab instance) gets joints of its own, to its own wheels.
TEST(WheelJoint2D, ACopiedCarDrivesOnItsOwnWheels) {
  TestWorld tw;
  Car car = makeCar(tw.world());
  GameObject& rig = tw->createObject("Rig");
  // All three parts go under one parent, so a single instantiate copies the body together with the
  // wheels its joints refer to.
  for (GameObject* o : {car.body, car.back, car.front}) o->transform.setParent(&rig.transform);
  GameObject& copy = tw->instantiate(rig);
  copy.transform.setLocalPosition({20, 0, 0});
  GameObject& copyBody = *copy.childNamed("Car");
  auto joints = copyBody.findComponents<WheelJoint2D>();
  ASSERT_EQ(joints.size(), 2u);
  // Compares addresses: the copied joint must point at the copied wheel, not at the wheel of the
  // original.
  EXPECT_EQ(&joints[0]->connectedBody->gameObject(), copy.childNamed("Back"));
  tw.seconds(0.5);
  EXPECT_EQ(tw->physics().jointCount(), 4);
  for (WheelJoint2D* j : joints) {
    j->setUseMotor(true);
    j->setMotor({-720, 500});
  }
  tw.seconds(1);
  // The copy started at x = 20, so this asks for more than 2 units of travel.
  EXPECT_GT(copyBody.transform.position().x, 22.0f);
  EXPECT_NEAR(car.body->transform.position().x, 0.0f, 0.05f) << "the original stays";
}

TEST(WheelJoint2D, DestroyingAWheelTakesItsJointAway) {
  TestWorld tw;
  Car car = makeCar(tw.world());
  tw.seconds(0.5);
  tw->destroy(*car.front);
  tw.frames(2);
  // The joint components sit on the car's body, so frontJoint can still be asked after its wheel
  // has gone.
  EXPECT_FALSE(car.frontJoint->isActiveJoint());
  EXPECT_TRUE(car.backJoint->isActiveJoint());
  EXPECT_EQ(tw->physics().jointCount(), 1);
  tw.seconds(1);  // and the world goes on
  EXPECT_EQ(tw->log().errorCount(), 0);
}

TEST(HingeJoint2D, AMotorTurnsABarAboutItsAnchorWithinItsLimits) {
  TestWorld tw;
  GameObject& post = makeBox(tw.world(), "Post", {0, 0}, {0.2f, 0.2f}, RigidbodyType2D::Static);
  GameObject& bar = makeBox(tw.world(), "Bar", {1, 0}, {2, 0.2f}, RigidbodyType2D::Dynamic);
  bodyOf(bar).setGravityScale(0);
  auto& hinge = post.AddComponent<HingeJoint2D>();
  hinge.connectedBody = Ref<Rigidbody2D>(&bodyOf(bar));
  hinge.autoConfigureConnectedAnchor = true;
  hinge.setMotor({90, 1000});
  hinge.setUseMotor(true);
  tw.seconds(0.5);
  // 90 degrees per second for half a second gives 45.
  EXPECT_NEAR(hinge.jointAngle(), 45.0f, 3.0f);
  // The bar's centre is at x = 1 and the post at 0, which puts the post at -1 as seen from the
  // bar.
  EXPECT_NEAR(hinge.connectedAnchor.x, -1.0f, 1e-4f) << "the post's origin, in the bar's space";
  hinge.setLimits({0, 60});
  hinge.setUseLimits(true);
  // Without the limit another second at 90 would carry the bar to about 135 degrees; it has to
  // stop at 60.
  tw.seconds(1);
  EXPECT_NEAR(hinge.jointAngle(), 60.0f, 1.0f);
  EXPECT_NEAR(glm::length(vec2(bar.transform.position())), 1.0f, 0.01f) << "still on its hinge";
}
