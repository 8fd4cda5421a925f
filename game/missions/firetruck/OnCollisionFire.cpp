#include "game/missions/firetruck/OnCollisionFire.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "game/missions/firetruck/FiretruckStart.h"

namespace rt {

namespace {

// The jet flies on past the point pressed, up into the floors above, which burn off the
// screen until their turn. A flame of one of the mission's floors takes water only while
// that floor is armed (its box takes presses); otherwise a floor could lose flames that
// would then be missing from its own count, and never be reported.
bool floorArmed(const FiretruckStart* mission, const eng::GameObject& flame) {
  if (!mission) return true;
  for (int f = 0; f < mission->FireChoosed.count(); ++f) {
    const eng::Ref<eng::GameObject>& group = mission->FireChoosed[f];
    if (!group || !flame.transform.isChildOf(group->transform)) continue;
    if (f >= mission->BuildingChoosed.count() || !mission->BuildingChoosed[f]) return false;
    const eng::Ref<eng::BoxCollider2D> box = mission->BuildingChoosed[f]->GetComponent<eng::BoxCollider2D>();
    return box && box->enabled();
  }
  return true;
}

}  // namespace

void OnCollisionFire::Describe(eng::ScriptTypeBuilder<OnCollisionFire>& t) {
  t.field("counter", &OnCollisionFire::counter);
  t.field("extinguish", &OnCollisionFire::extinguish);
}

void OnCollisionFire::OnParticleCollision(eng::GameObject& other) {
  if (!other.CompareTag("fire")) return;
  eng::Camera* cam = world().mainCamera();
  const FiretruckStart* mission = cam ? cam->gameObject().GetComponent<FiretruckStart>().get() : nullptr;
  if (!floorArmed(mission, other)) return;
  other.SetActive(false);
  ++counter;
  eng::GameObject& puff = world().instantiate(*extinguish);
  puff.SetActive(true);
  puff.transform.setPosition(other.transform.position());
  if (counter > kFlamesPerReport) {
    counter = 0;
    if (!cam) throw eng::MissingReference("the main camera");
    cam->gameObject().GetComponent<FiretruckStart>()->OnFireExtinguish();
  }
}

}  // namespace rt
