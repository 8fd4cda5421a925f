#include "game/missions/firetruck/forCollision.h"

#include "engine/fx/animator.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/missions/firetruck/FiretruckStart.h"

namespace rt {

void forCollision::Describe(eng::ScriptTypeBuilder<forCollision>& t) {
  t.field("Truck", &forCollision::Truck);
  t.field("bridge1", &forCollision::bridge1);
  t.field("bridge2", &forCollision::bridge2);
  t.field("waterLayer", &forCollision::waterLayer);
  t.field("car", &forCollision::car);
}

namespace {

FiretruckStart& mission(eng::World& w) {
  eng::Camera* cam = w.mainCamera();
  if (!cam) throw eng::MissingReference("the main camera");
  return *cam->gameObject().GetComponent<FiretruckStart>();
}

}  // namespace

// The three tests stand on their own: one collider may be all three.
void forCollision::OnTriggerEnter2D(eng::Collider2D& c) {
  eng::GameObject& other = c.gameObject();
  SoundManager& sm = *SoundManager::instance;
  if (other.CompareTag("bridage")) {
    sm.PlayEffect(sm.bridgehit);
    bridge1->GetComponent<eng::Animator>()->setEnabled(true);
    bridge2->GetComponent<eng::Animator>()->setEnabled(true);
    c.setEnabled(false);
  }
  if (other.CompareTag("water")) {
    sm.PlayEffect2(sm.waterhit);
    mission(world()).OnPickingWater();
    other.SetActive(false);
    c.setEnabled(false);
  }
  if (other.name == "EndCollider") {
    mission(world()).OnReachingEnd();
    // The truck stops at the building whatever the player pressed last: a brake pressed
    // earlier in the drive would make this press the reversing one, and the truck with the
    // cannon on it would drive away from the fire. So this press is always the first stage.
    GameManager::Instance().forBrakeDown = false;
    car->Brake();
    c.setEnabled(false);
  }
}

}  // namespace rt
