#pragma once
// Pieces for the driving fixtures: a wheel-jointed car with the shipped tuning, a flat
// road, and a script that runs a callback in every physics step after the car's own step.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/world/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/driving/CarController.h"
#include "game/driving/CarInput.h"

namespace rt::test {

enum class Pedal { Gas, Brake, Release };

// One press (or release), then the seconds until the next.
struct PedalStep {
  Pedal pedal;
  double hold;
};

struct Pedals {
  const char* what;
  std::vector<PedalStep> steps;
};

// Pedal sequences that tipped a badly tuned vehicle on level road: reversing at speed, quick
// changes of direction, full speed backwards.
inline const std::vector<Pedals>& tippingPedalSequences() {
  using enum Pedal;
  static const std::vector<Pedals> table = {
      {"drive, brake, brake (reverse at speed), gas",
       {{Gas, 4}, {Release, 0.1}, {Brake, 0.3}, {Release, 0.2}, {Brake, 2}, {Release, 0.2}, {Gas, 3}}},
      {"reverse at once from full speed", {{Gas, 5}, {Brake, 0.1}, {Release, 0.05}, {Brake, 3}}},
      {"full speed backwards, then gas", {{Brake, 0.2}, {Release, 0.1}, {Brake, 5}, {Release, 0.05}, {Gas, 3}}},
      {"gas, brake, gas, brake: the second brake reverses straight away",
       {{Gas, 4}, {Brake, 0.5}, {Gas, 2}, {Brake, 2.5}, {Gas, 2.5}}},
      {"quick taps", {{Gas, 3}, {Brake, 0.2}, {Release, 0.1}, {Brake, 0.7}, {Gas, 0.7}, {Brake, 0.7}, {Gas, 1.5}}},
  };
  return table;
}

// Runs `step` in every physics step; made after the car, so it sees the car's step done.
class StepProbe : public eng::Script {
  RT_SCRIPT(StepProbe)
 public:
  std::function<void()> step;
  void FixedUpdate() override {
    if (step) step();
  }
};

struct CarRig {
  eng::GameObject* body = nullptr;
  CarController* car = nullptr;
  eng::Rigidbody2D* rb = nullptr;
  eng::WheelJoint2D* back = nullptr;
  eng::WheelJoint2D* front = nullptr;
  eng::Rigidbody2D* backWheel = nullptr;
  eng::Rigidbody2D* frontWheel = nullptr;
  eng::ParticleSystem* dust = nullptr;
  eng::ParticleSystem* smoke = nullptr;
  eng::AudioSource* engine = nullptr;
};

// The shipped car's tuning, documented in game/driving/CarController.cpp and written into
// the driving run's scene by tools/make_gameplay_scene.py (a scene test checks that the
// two agree, so that the driving tests drive the car a child drives).
struct CarTuning {
  float bodyMass = 120;         // kg, a 3 x 1 m box
  float wheelMass = 10;         // kg, circles of radius 0.5 m at (+-1.1, -0.7)
  float centreOfMassY = -0.6f;  // below the body's origin
  float motorTorque = 600;      // N m, each wheel
  float motorPower = 1500;      // deg/s
  float decelerationSpeed = 12; // motor speed taken off per physics step without power
};

// The car: suspension 4 Hz / 0.7, driven by the buttons (isMobile). The car object is
// named "Car" and tagged "Player"; the wheels are objects of their own.
inline CarRig addCar(eng::World& w, eng::vec2 at, float gravityScale = 1, const CarTuning& tune = {}) {
  CarRig r;
  eng::GameObject& body = w.createObject("Car");
  body.tag = "Player";
  body.setLayer(8);
  body.transform.setLocalPosition({at.x, at.y, 0});
  r.body = &body;
  r.rb = &body.AddComponent<eng::Rigidbody2D>();
  r.rb->setMass(tune.bodyMass);
  r.rb->setGravityScale(gravityScale);
  body.AddComponent<eng::BoxCollider2D>(eng::vec2{3, 1});
  r.engine = &body.AddComponent<eng::AudioSource>();

  eng::GameObject& com = w.createObject("CenterOfMass", &body);
  com.transform.setLocalPosition({0, tune.centreOfMassY, 0});
  eng::GameObject& dust = w.createObject("WheelDust", &body);
  r.dust = &dust.AddComponent<eng::ParticleSystem>();
  eng::GameObject& dustAt = w.createObject("DustPoint", &body);
  dustAt.transform.setLocalPosition({-1.1f, -1.1f, 0});
  eng::GameObject& smoke = w.createObject("Smoke", &body);
  r.smoke = &smoke.AddComponent<eng::ParticleSystem>();

  auto wheel = [&](const char* name, float x) {
    eng::GameObject& o = w.createObject(name);
    o.setLayer(8);
    o.transform.setLocalPosition({at.x + x, at.y - 0.7f, 0});
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    rb.setMass(tune.wheelMass);
    rb.setGravityScale(gravityScale);
    o.AddComponent<eng::CircleCollider2D>(0.5f).setFriction(1);
    auto& j = body.AddComponent<eng::WheelJoint2D>();
    j.connectedBody = eng::Ref<eng::Rigidbody2D>(&rb);
    j.anchor = {x, -0.7f};
    j.autoConfigureConnectedAnchor = true;
    j.setSuspension({0.7f, 4.0f, 90.0f});
    j.setUseMotor(true);
    j.setMotor({0, tune.motorTorque});
    return std::pair{&j, &rb};
  };
  std::tie(r.back, r.backWheel) = wheel("WheelBack", -1.1f);
  std::tie(r.front, r.frontWheel) = wheel("WheelFront", 1.1f);

  CarController& c = body.AddComponent<CarController>();
  c.centerOfMass = com.ref();
  c.motorWheel = eng::Ref<eng::WheelJoint2D>(r.back);
  c.motorWheel1 = eng::Ref<eng::WheelJoint2D>(r.front);
  c.wheelParticle = eng::Ref<eng::ParticleSystem>(r.dust);
  c.particlePosition = dustAt.ref();
  c.smoke = eng::Ref<eng::ParticleSystem>(r.smoke);
  c.useSmoke = true;
  c.isMobile = true;
  c.motorPower = tune.motorPower;
  c.decelerationSpeed = tune.decelerationSpeed;
  r.car = &c;
  return r;
}

// A flat static road whose top is at y = 0, tagged "Ground" on layer 9.
inline eng::GameObject& addRoad(eng::World& w, float fromX, float toX) {
  eng::GameObject& g = w.createObject("Road");
  g.tag = "Ground";
  g.setLayer(9);
  g.transform.setLocalPosition({(fromX + toX) / 2, -1, 0});
  g.AddComponent<eng::BoxCollider2D>(eng::vec2{toX - fromX, 2}).setFriction(1);
  return g;
}

inline StepProbe& addStepProbe(eng::World& w, std::function<void()> step) {
  StepProbe& p = w.createObject("StepProbe").AddComponent<StepProbe>();
  p.step = std::move(step);
  return p;
}

// One pedal sequence played on a shipped scene's driving input: half a second to settle, then
// each press held for its time (`run(seconds)` advances the scene). What a lean test needs of
// it: the worst lean of `body` from upright in any physics step, in degrees, and where the
// body stood when the pedals began.
struct PedalRun {
  float worstLean = 0;
  float startX = 0;
};
template <class Run>
PedalRun playPedals(eng::World& w, const eng::Rigidbody2D& body, CarInput& in, const Pedals& p, Run run) {
  PedalRun r;
  addStepProbe(w, [&] { r.worstLean = std::max(r.worstLean, std::abs(std::remainder(body.rotation(), 360.0f))); });
  run(0.5);
  r.startX = body.position().x;
  for (const PedalStep& s : p.steps) {
    if (s.pedal == Pedal::Gas) in.Gas();
    if (s.pedal == Pedal::Brake) in.Brake();
    if (s.pedal == Pedal::Release) in.ReleaseGasBrake();
    run(s.hold);
  }
  return r;
}

}  // namespace rt::test
