/*
 * Rules out the cases without a hit in order: no new press, no camera, a press taken by the UI,
 * and last a point outside the collider.
 */
#include "game/missions/police/ThiefTap.h"

#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/ui/raycaster.h"

namespace rt {

bool pressedOnThief(eng::World& world, const eng::GameObject& thief) {
  const eng::Input& in = world.input();
  if (!in.pointerPressedThisFrame()) return false;
  const eng::Camera* cam = world.mainCamera();
  if (!cam) return false;
  if (eng::ui::raycastUI(world, in.pointerPosition())) return false;
  const eng::vec3 p = cam->ScreenToWorldPoint(in.pointerPosition());
  eng::Ref<eng::Collider2D> box = thief.GetComponent<eng::Collider2D>();
  // The converted point's depth is dropped, so the test is made at z = 0.
  return box->bounds().Contains({p.x, p.y, 0});
}

}  // namespace rt
