#include "game/driving/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

// Car tuning (the driving run's car, written into its scene by tools/make_gameplay_scene.py,
// and the car the driving tests build in tests/game/driving/drive_kit.h): the numbers a scene
// sets to make a car drive well.
//   motor speed unit: degrees per second of the wheel joint, negative = forward.
//   motorPower 1500 deg/s on wheels of radius 0.5 m: a top wheel speed of about 13 m/s at
//     the tyre, so the car climbs to its 14 u/s limit only downhill and settles near 13.
//   decelerationSpeed 12 per physics step: without power (gas let go, or the brake's first
//     press) the motors wind down from 1500 in 125 steps, so the car rolls out from cruising
//     speed to a stop in about 2.5 s on the level. (The script's own 0.3 would take 100 s.)
//   body: box 3 x 1 m, 120 kg, centre of mass at (0, -0.6), near the axles: the car leans
//     when the wheels turn the other way at speed (reverse while rolling forward, gas while
//     rolling back) but never tips on the level.
//   wheels: circles of radius 0.5 m, 10 kg, friction 1, at (+-1.1, -0.7) below the body.
//   wheel joints: axis 90 degrees (straight up), suspension frequency 4 Hz, damping 0.7,
//     motor maximum torque 600 N m each: still enough to spin the tyres, so acceleration is
//     set by the motor-speed ramp, not by the torque. With 900 N m and the centre of mass at
//     -0.3 a reverse at speed threw the car onto its nose or roof.
//   RotateForce stays 140 N m: it leans the car on the ground and turns it in the air.
// See tests/game/driving/car_drive_test.cpp, which drives exactly this car.

namespace rt {

void CarController::Describe(eng::ScriptTypeBuilder<CarController>& t) {
  t.field("centerOfMass", &CarController::centerOfMass);
  t.field("motorBack", &CarController::motorBack);
  t.field("motorBack1", &CarController::motorBack1);
  t.field("motorWheel", &CarController::motorWheel);
  t.field("motorWheel1", &CarController::motorWheel1);
  t.field("speed", &CarController::speed);
  t.field("isGrounded", &CarController::isGrounded);
  t.field("groundDistance", &CarController::groundDistance);
  t.field("motorPower", &CarController::motorPower);
  t.field("brakePower", &CarController::brakePower);
  t.field("decelerationSpeed", &CarController::decelerationSpeed);
  t.field("maxSpeed", &CarController::maxSpeed);
  t.field("RotateForce", &CarController::RotateForce);
  t.field("EngineSoundS", &CarController::EngineSoundS);
  t.field("isMobile", &CarController::isMobile);
  t.field("wheelParticle", &CarController::wheelParticle);
  t.field("powerTemp", &CarController::powerTemp);
  t.field("em", &CarController::em);
  t.field("emSmoke", &CarController::emSmoke);
  t.field("particlePosition", &CarController::particlePosition);
  t.field("useSmoke", &CarController::useSmoke);
  t.field("smoke", &CarController::smoke);
  t.field("smokeTargetSpeed", &CarController::smokeTargetSpeed);
  t.field("cameraDistance", &CarController::cameraDistance);
  t.field("Multiplyer", &CarController::Multiplyer);
  t.field("minP", &CarController::minP);
  t.field("maxP", &CarController::maxP);
  t.field("HoriTemp", &CarController::HoriTemp);
  t.method("Acceleration", &CarController::Acceleration);
  t.method("Brake", &CarController::Brake);
  t.method("GasBrakeRelease", &CarController::GasBrakeRelease);
  t.method("brakeUp", &CarController::brakeUp);
  t.method("EngineSoundMobile", &CarController::EngineSoundMobile);
  t.method("EngineSoundEditor", &CarController::EngineSoundEditor);
  t.method("EngineSoundMin", &CarController::EngineSoundMin);
}

namespace {

// Linear interpolation with the factor capped at 1, as the motors approach their target.
float approach(float from, float to, float factor) { return from + (to - from) * std::min(factor, 1.0f); }

// Moves by at most `step` towards `to`.
float stepTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

void CarController::Awake() {
  // The engine sound follows the sound switch, silent from its first play when sound is off.
  if (eng::AudioSource* engine = gameObject().findComponent<eng::AudioSource>()) SoundManager::follow(*engine);
  // A scene without a main camera is one log line; the car itself is unaffected.
  eng::Transform& t = eng::Ref<eng::Camera>(world().mainCamera())->transform();
  const eng::vec3 p = t.position();
  t.setPosition({p.x, p.y, -cameraDistance});
}

void CarController::Start() {
  eng::Rigidbody2D& rb = *gameObject().GetComponent<eng::Rigidbody2D>();
  const eng::vec3 c = centerOfMass->transform.localPosition;
  rb.setCenterOfMass({c.x, c.y});
  motorBack = motorWheel->motor();
  motorBack1 = motorWheel1->motor();
  StartCoroutine(groundProbe());
  EngineSoundS = gameObject().GetComponent<eng::AudioSource>();
  powerTemp = motorPower;
  em = wheelParticle;
  em->setEmissionEnabled(false);
  if (smoke) {
    emSmoke = smoke;
    emSmoke->setEmissionEnabled(false);
  }
}

// The arrow keys steer only outside cut scenes: the car stands while a scene's opening
// plays, and once it is parked at the end, as it does when no key is held.
float CarController::keys() const { return GameManager::Instance().CutScene ? 0.0f : input().horizontal(); }
bool CarController::gasInput() const { return keys() > 0 || HoriTemp > 0; }
bool CarController::reverseInput() const { return keys() < 0 || HoriTemp < 0; }

void CarController::FixedUpdate() {
  const float dt = time().fixedDeltaTime();
  motorPower = speed > maxSpeed ? 0 : powerTemp;

  const bool gas = gasInput();
  const bool reverse = !gas && reverseInput();
  if (gas) {
    if (isGrounded) {
      motorBack.motorSpeed = approach(motorBack.motorSpeed, -motorPower, dt * 1.4f);
      motorBack1.motorSpeed = approach(motorBack1.motorSpeed, -motorPower, dt * 1.4f);
    }
    if (isGrounded && speed < 4.3f) {
      wheelParticle->transform().setPosition(particlePosition->transform.position());
      em->setEmissionEnabled(true);
    } else {
      em->setEmissionEnabled(false);
    }
  } else if (reverse) {
    if (isGrounded) {
      const bool overLimit = speed < -maxSpeed;
      const float target = overLimit ? 0.0f : motorPower;
      const float factor = overLimit ? dt * 3 : dt * 1.4f;
      motorBack.motorSpeed = approach(motorBack.motorSpeed, target, factor);
      motorBack1.motorSpeed = approach(motorBack1.motorSpeed, target, factor);
    }
  } else if (isGrounded) {
    motorBack.motorSpeed = stepTowards(motorBack.motorSpeed, 0.0f, decelerationSpeed);
    motorBack1.motorSpeed = stepTowards(motorBack1.motorSpeed, 0.0f, decelerationSpeed);
  }

  // The maximum torques stay those the joints had at start.
  motorWheel->setMotor({motorBack.motorSpeed, motorBack.maxMotorTorque});
  motorWheel1->setMotor({motorBack1.motorSpeed, motorBack1.maxMotorTorque});

  // Without input the body is not touched.
  const eng::Ref<eng::Rigidbody2D> rb = gameObject().GetComponent<eng::Rigidbody2D>();
  if (gas)
    rb->AddTorque(RotateForce);
  else if (reverse)
    rb->AddTorque(-RotateForce);

  EngineSoundMobile();

  // The keyboard axis overwrites whatever a button wrote, for the next step.
  if (!isMobile) HoriTemp = keys();

  if (useSmoke && gasInput()) emSmoke->setEmissionEnabled(speed < smokeTargetSpeed);
}

void CarController::LateUpdate() {
  speed = glm::length(gameObject().GetComponent<eng::Rigidbody2D>()->velocity());
  if (reverseInput()) speed = -speed;
}

void CarController::Acceleration() { HoriTemp = 1; }
void CarController::Brake() { HoriTemp = 0; }
void CarController::GasBrakeRelease() { HoriTemp = 0; }
void CarController::brakeUp() { HoriTemp = -1; }

void CarController::pitchTowards(float in, float dt) {
  const float target = std::clamp(in * Multiplyer, minP, maxP);
  EngineSoundS->pitch = approach(EngineSoundS->pitch, target, dt * 5);
}

// Runs in the physics step, so its time is the step's.
void CarController::EngineSoundMobile() { pitchTowards(HoriTemp, time().fixedDeltaTime()); }
void CarController::EngineSoundEditor() { pitchTowards(input().horizontal(), time().deltaTime()); }

void CarController::EngineSoundMin() {
  if (EngineSoundS->pitch > minP) EngineSoundS->pitch -= 1.4f * time().deltaTime();
}

void CarController::probeGround() {
  // The car's own body and wheels never count as ground: the ray starts inside the body,
  // and the wheels (children of the car, or the joints' connected bodies) are skipped.
  const eng::Transform& self = transform();
  auto own = [&](const eng::RaycastHit2D& h) {
    if (h.collider->transform().isChildOf(self)) return true;
    const eng::Rigidbody2D* body = h.rigidbody.get();
    if (!body) return false;
    if (body->transform().isChildOf(self)) return true;
    for (const eng::Ref<eng::WheelJoint2D>& j : {motorWheel, motorWheel1})
      if (j && j->connectedBody.get() == body) return true;
    return false;
  };
  const eng::vec3 origin = self.position();
  eng::vec2 hitPoint{0.0f};  // a ray that meets nothing reads as a hit at (0, 0)
  eng::Physics2D::RaycastAll(world(), {origin.x, origin.y}, {0, -1}, groundHits_, 1000);
  for (const eng::RaycastHit2D& h : groundHits_) {
    if (own(h)) continue;
    hitPoint = h.point;
    break;
  }
  isGrounded = std::abs(hitPoint.y - origin.y) < groundDistance;
}

eng::Routine CarController::groundProbe() {
  for (;;) {
    co_await eng::EndOfFrame();
    probeGround();
  }
}

}  // namespace rt
