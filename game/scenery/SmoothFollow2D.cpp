/*
 * Moves the camera each frame by the gap between the target and the world point now under the
 * chosen viewport spot, once a coroutine has found the target by its tag.
 */
#include "game/scenery/SmoothFollow2D.h"

#include "engine/render/camera.h"
#include "game/core/GameManager.h"

namespace rt {

void SmoothFollow2D::Describe(eng::ScriptTypeBuilder<SmoothFollow2D>& t) {
  t.field("velocity", &SmoothFollow2D::velocity);
  t.field("target", &SmoothFollow2D::target);
  t.field("startDelay", &SmoothFollow2D::startDelay);
  t.field("targetTag", &SmoothFollow2D::targetTag);
  t.field("position", &SmoothFollow2D::position);
}

void SmoothFollow2D::Start() { StartCoroutine(findTarget()); }

eng::Routine SmoothFollow2D::findTarget() {
  co_await eng::EndOfFrame();
  target = world().findWithTag(targetTag);
}

void SmoothFollow2D::Update() {
  if (GameManager::Instance().CutScene) return;
  if (!target) return;
  const eng::Camera& cam = *gameObject().GetComponent<eng::Camera>();
  const eng::vec3 aim = target->transform.position();
  const float depth = cam.WorldToViewportPoint(aim).z;
  // Taken at the target's own depth, so the shift leaves the camera's distance to it unchanged.
  // With aim at x 5 and held at x 3, the camera moves 2 to the right.
  const eng::vec3 held = cam.ViewportToWorldPoint({position.x, position.y, depth});
  const eng::vec3 destination = transform().position() + (aim - held);
  transform().setPosition(
      eng::smoothDamp(transform().position(), destination, velocity, kSmoothTime, time().deltaTime()));
}

}  // namespace rt
