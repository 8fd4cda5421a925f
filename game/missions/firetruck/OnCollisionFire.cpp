/*
 * Turns water hits into flames put out, and each full batch of them into one call to the
 * FiretruckStart on the main camera.
 */
#include "game/missions/firetruck/OnCollisionFire.h"

#include "engine/render/camera.h"
#include "game/missions/firetruck/FiretruckStart.h"

namespace rt {

void OnCollisionFire::Describe(eng::ScriptTypeBuilder<OnCollisionFire>& t) {
  t.field("counter", &OnCollisionFire::counter);
  t.field("extinguish", &OnCollisionFire::extinguish);
}

void OnCollisionFire::OnParticleCollision(eng::GameObject& other) {
  if (!other.CompareTag("fire")) return;
  other.SetActive(false);
  ++counter;
  eng::GameObject& puff = world().instantiate(*extinguish);
  puff.SetActive(true);
  puff.transform.setPosition(other.transform.position());
  // Tested after the increment: the tenth flame leaves counter at 10 and does not report, the
  // eleventh makes it 11, which does.
  if (counter > kFlamesPerReport) {
    counter = 0;
    eng::Camera* cam = world().mainCamera();
    if (!cam) throw eng::MissingReference("the main camera");
    cam->gameObject().GetComponent<FiretruckStart>()->OnFireExtinguish();
  }
}

}  // namespace rt
