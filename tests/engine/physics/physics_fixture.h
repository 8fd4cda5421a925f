#pragma once
// Small physics scenes for the tests: boxes and balls with or without rigid bodies, a car on
// two wheel joints, and a script that writes the trigger calls it receives into a journal.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/test_world.h"

namespace rt::test {

using Journal = std::vector<std::string>;

// Writes "<id> enter <other object>" and "<id> exit <other object>".
class TriggerLog : public eng::Script {
  RT_SCRIPT(TriggerLog)
 public:
  Journal* journal = nullptr;
  std::string id;
  bool destroyOtherOnEnter = false;
  bool deactivateSelfOnEnter = false;

  void OnTriggerEnter2D(eng::Collider2D& other) override {
    note("enter " + other.gameObject().name);
    if (destroyOtherOnEnter) world().destroy(other.gameObject());
    if (deactivateSelfOnEnter) gameObject().SetActive(false);
  }
  void OnTriggerExit2D(eng::Collider2D& other) override { note("exit " + other.gameObject().name); }
  static void Describe(eng::ScriptTypeBuilder<TriggerLog>&) {}

 private:
  void note(const std::string& s) {
    if (journal) journal->push_back(id + " " + s);
  }
};

inline TriggerLog& logTriggers(eng::GameObject& o, Journal& j, std::string id) {
  auto& t = o.AddComponent<TriggerLog>();
  t.journal = &j;
  t.id = std::move(id);
  return t;
}

// A box collider at pos, with a rigid body of the given type when one is asked for.
inline eng::GameObject& makeBox(eng::World& w, const std::string& name, eng::vec2 pos, eng::vec2 size,
                                std::optional<eng::RigidbodyType2D> body = {}, float mass = 1) {
  eng::GameObject& o = w.createObject(name);
  o.transform.setLocalPosition(eng::vec3(pos, 0));
  o.AddComponent<eng::BoxCollider2D>(size);
  if (body) {
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    rb.setBodyType(*body);
    rb.setMass(mass);
  }
  return o;
}

inline eng::GameObject& makeBall(eng::World& w, const std::string& name, eng::vec2 pos, float radius,
                                 std::optional<eng::RigidbodyType2D> body = eng::RigidbodyType2D::Dynamic,
                                 float mass = 1) {
  eng::GameObject& o = w.createObject(name);
  o.transform.setLocalPosition(eng::vec3(pos, 0));
  o.AddComponent<eng::CircleCollider2D>(radius);
  if (body) {
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    rb.setBodyType(*body);
    rb.setMass(mass);
  }
  return o;
}

inline eng::Rigidbody2D& bodyOf(eng::GameObject& o) { return *o.findComponent<eng::Rigidbody2D>(); }

// A 3 x 1 car body of 20 kg at x = 0 with two wheels of radius 0.5 (2 kg each) at x = -1
// and x = 1, on wheel joints held by the body, standing on a long flat road whose top is at
// y = 0.
struct Car {
  eng::GameObject* body = nullptr;
  eng::GameObject* back = nullptr;
  eng::GameObject* front = nullptr;
  eng::WheelJoint2D* backJoint = nullptr;
  eng::WheelJoint2D* frontJoint = nullptr;
  void setMotor(float speed, float torque) {
    for (eng::WheelJoint2D* j : {backJoint, frontJoint}) {
      j->setUseMotor(true);
      j->setMotor({speed, torque});
    }
  }
};

inline Car makeCar(eng::World& w, float roadLength = 400) {
  makeBox(w, "Road", {0, -0.5f}, {roadLength, 1});
  Car car;
  car.body = &makeBox(w, "Car", {0, 1.3f}, {3, 1}, eng::RigidbodyType2D::Dynamic, 20);
  car.back = &makeBall(w, "Back", {-1, 0.5f}, 0.5f, eng::RigidbodyType2D::Dynamic, 2);
  car.front = &makeBall(w, "Front", {1, 0.5f}, 0.5f, eng::RigidbodyType2D::Dynamic, 2);
  for (eng::GameObject* wheel : {car.back, car.front}) {
    wheel->findComponent<eng::Collider2D>()->setFriction(1.0f);
    auto& j = car.body->AddComponent<eng::WheelJoint2D>();
    j.connectedBody = eng::Ref<eng::Rigidbody2D>(&bodyOf(*wheel));
    j.anchor = eng::vec2(wheel->transform.localPosition) - eng::vec2(car.body->transform.localPosition);
    j.setSuspension({0.7f, 4.0f, 90.0f});
    (wheel == car.back ? car.backJoint : car.frontJoint) = &j;
  }
  return car;
}

}  // namespace rt::test
