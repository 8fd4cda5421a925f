#include "game/missions/firetruck/ForParticle.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace rt {

void ForParticle::Describe(eng::ScriptTypeBuilder<ForParticle>& t) {
  t.field("cannon", &ForParticle::cannon);
  t.field("water", &ForParticle::water);
  t.field("handlevel1", &ForParticle::handlevel1);
}

void ForParticle::Update() {
  if (GameManager::Instance().ForPause) return;
  if (input().pointerPressedThisFrame()) press();
  if (input().pointerReleasedThisFrame()) water->Stop();
}

// The aim is taken once per press: holding keeps it, moving the finger does not re-aim.
// A floor whose collider is switched off contains no point, so only the armed floor counts.
void ForParticle::press() {
  handlevel1->SetActive(false);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.waterShower);
  const eng::Camera* cam = world().mainCamera();
  if (!cam) return;
  const eng::vec3 p = cam->ScreenToWorldPoint(input().pointerPosition());
  eng::Ref<eng::BoxCollider2D> box = cannon->GetComponent<eng::BoxCollider2D>();
  if (!box->bounds().Contains({p.x, p.y, 0})) return;
  water->Play();
  const eng::vec3 n = transform().position();
  const eng::vec3 d{p.x - n.x, p.y - n.y, 0 - n.z};
  if (glm::length(d) < 1e-6f) return;
  // In the picture's plane a turn about z (so a jet aimed back to the left is not a mirror
  // image); otherwise the shortest turn of the x axis onto the direction.
  if (std::abs(d.z) < 1e-6f)
    transform().setRotation(glm::angleAxis(std::atan2(d.y, d.x), eng::vec3(0, 0, 1)));
  else
    transform().setRotation(glm::rotation(eng::vec3(1, 0, 0), glm::normalize(d)));
}

}  // namespace rt
