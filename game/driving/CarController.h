#pragma once
// A physics car: a body with a rigid body and two wheels on wheel joints with motors. The
// throttle (`HoriTemp`: 1 gas, -1 reverse, 0 none) becomes motor speeds in every physics
// step; the speed is limited, a downward ray decides whether the car is on the ground, a
// torque tilts the body, the engine sound's pitch follows the throttle and the wheel dust and
// exhaust smoke switch on and off. The engine sound follows the sound switch (see
// SoundManager::follow): silent while sound is off or the settings panel is open.
//
// Motor speeds are the wheel joints' own: degrees per second of the wheel relative to the
// body, a NEGATIVE speed rolls the car forward (towards +x). `motorPower` is therefore the
// wheels' top turning speed in degrees per second; the shipped cars set it in their scene
// (see the tuning note in CarController.cpp).
#include "engine/audio/audio_source.h"
#include "engine/world/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace rt {

class CarController : public eng::Script {
  RT_SCRIPT(CarController)
 public:
  eng::Ref<eng::GameObject> centerOfMass;  // its local (x, y) becomes the body's centre of mass
 private:
  eng::JointMotor2D motorBack;   // working copy of motorWheel's motor
  eng::JointMotor2D motorBack1;  // working copy of motorWheel1's motor
 public:
  eng::Ref<eng::WheelJoint2D> motorWheel;
  eng::Ref<eng::WheelJoint2D> motorWheel1;
  float speed = 0;  // signed speed, units per second; negative while reverse is held
 private:
  bool isGrounded = false;
 public:
  float groundDistance = 2.1f;   // on the ground when the ground below is nearer than this
  float motorPower = 40;         // target motor speed magnitude, degrees per second
  float brakePower = -14;        // kept for the scene; no step uses it
  float decelerationSpeed = 0.3f;  // motor speed taken off per physics step without input
  float maxSpeed = 14;           // above this forward speed the motors get no power
  float RotateForce = 140;       // tilt torque per physics step with gas or reverse, N m
  eng::Ref<eng::AudioSource> EngineSoundS;  // the engine sound, taken from this object
  bool isMobile = false;         // true: the throttle comes only from HoriTemp
  eng::Ref<eng::ParticleSystem> wheelParticle;  // dust thrown up when starting off
 private:
  float powerTemp = 0;                 // motorPower as the scene set it
  eng::Ref<eng::ParticleSystem> em;       // whose emission switch is the wheel dust's
  eng::Ref<eng::ParticleSystem> emSmoke;  // whose emission switch is the smoke's
 public:
  eng::Ref<eng::GameObject> particlePosition;  // where the wheel dust is placed
  bool useSmoke = false;
  eng::Ref<eng::ParticleSystem> smoke;  // exhaust smoke, optional
  float smokeTargetSpeed = 17;          // smoke with gas while speed is below this
  float cameraDistance = 15;            // the main camera sits at z = -cameraDistance
  float Multiplyer = 3;                 // engine pitch target = HoriTemp x Multiplyer
  float minP = 1;
  float maxP = 2.4f;
  float HoriTemp = 0;                   // the throttle: 1 gas, -1 reverse, 0 none

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // Buttons.
  void Acceleration();
  void Brake();
  void GasBrakeRelease();
  void brakeUp();
  // Engine pitch from the throttle (every physics step), from the keyboard axis, or
  // sinking towards minP.
  void EngineSoundMobile();
  void EngineSoundEditor();
  void EngineSoundMin();

  bool grounded() const { return isGrounded; }

  static void Describe(eng::ScriptTypeBuilder<CarController>& t);

 private:
  float keys() const;
  bool gasInput() const;
  bool reverseInput() const;
  void pitchTowards(float input, float dt);
  // The ground below the car's origin, skipping the car's own colliders.
  void probeGround();
  eng::Routine groundProbe();
  std::vector<eng::RaycastHit2D> groundHits_;  // the probe's hits, kept so that it allocates once
};

}  // namespace rt
