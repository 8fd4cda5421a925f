/*
 * Turns pointer events into tool movement and runs the two hint timers. A press stores the home
 * position and the grip offset, drags place the tool at pointer plus offset, and a release
 * restores the home. While the game is paused or `placed` is set, pointer events are ignored and
 * the timers stand still, so code that sets `placed` during a hold must stop the sound and effects
 * itself.
 */
#include "game/missions/truckwash/FuelDrag.h"

#include <algorithm>

#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace rt {

void FuelDrag::Describe(eng::ScriptTypeBuilder<FuelDrag>& t) {
  t.field("placed", &FuelDrag::placed);
  t.field("isfoam", &FuelDrag::isfoam);
  t.field("indi1", &FuelDrag::indi1);
  t.field("indi2", &FuelDrag::indi2);
  t.field("time", &FuelDrag::time);
  t.field("time2", &FuelDrag::time2);
  t.field("pressLoop", &FuelDrag::pressLoop);
  t.method("SetIndi", &FuelDrag::SetIndi);
}

bool FuelDrag::ignoring() const { return GameManager::Instance().ForPause || placed; }

eng::vec3 FuelDrag::pointerWorld(const eng::PointerEventData& e) const {
  const eng::Camera* cam = world().mainCamera();
  if (!cam) throw eng::MissingReference("the main camera");
  return cam->ScreenToWorldPoint(e.position);
}

// Throws for an index past the last child, so child(5) needs at least six children.
eng::GameObject& FuelDrag::child(int i) {
  if (i >= transform().childCount()) throw eng::MissingReference(gameObject().name + " child " + std::to_string(i));
  return transform().child(i).gameObject();
}

void FuelDrag::playChild(int i, bool on) {
  eng::ParticleSystem& ps = *child(i).GetComponent<eng::ParticleSystem>();
  if (on)
    ps.Play();
  else
    ps.Stop();
}

void FuelDrag::OnPointerDown(const eng::PointerEventData& e) {
  if (ignoring()) return;
  const eng::vec3 p = pointerWorld(e);
  // Keeping this difference holds the tool where it was gripped: tool x 2 and pointer x 1.5 give
  // 0.5, so a pointer at 3 puts the tool at 3.5.
  offset = transform().position() - p;
  pos = transform().position();
  held_ = true;
  indi1->SetActive(false);
  // A press while the hint timer runs doesn't restart it; the 2 s count from the press that
  // started it.
  if (!Isclicked) {
    indi2->SetActive(true);
    Isclicked = true;
  }
  if (pressLoop) {
    SoundManager& sm = *SoundManager::instance;
    sm.PlayLoop(pressLoop);
  }
  if (isfoam) {
    child(1).SetActive(true);
    playChild(3, true);
    playChild(5, true);
  }
  if (named("Brush")) {
    child(0).SetActive(true);
    gameObject().GetComponent<eng::Animator>()->setEnabled(true);
  }
  if (named("Sprayer")) child(0).SetActive(true);
  IsUp = false;
}

void FuelDrag::OnDrag(const eng::PointerEventData& e) {
  if (ignoring()) return;
  const eng::vec3 p = pointerWorld(e);
  eng::vec3 at{p.x + offset.x, p.y + offset.y, 0};
  if (isfoam) {
    // Clamped after the offset is added, so the limit applies to the tool and not the finger: x 12
    // becomes 9.
    at.x = std::clamp(at.x, kFoamMinX, kFoamMaxX);
    at.y = std::clamp(at.y, kFoamMinY, kFoamMaxY);
  }
  if (named("Brush") || named("Sprayer")) {
    at.x = std::clamp(at.x, kToolMinX, kToolMaxX);
    at.y = 0;
  }
  transform().setPosition(at);
}

void FuelDrag::OnPointerUp(const eng::PointerEventData&) {
  if (ignoring()) return;
  held_ = false;
  SoundManager& sm = *SoundManager::instance;
  sm.StopLoop();
  transform().setPosition(pos);
  IsUp = true;
  // The count starts afresh at each release; a press before 3 s have passed clears IsUp, which
  // keeps indi1 hidden.
  time2 = 0;
  if (isfoam) {
    child(1).SetActive(false);
    playChild(3, false);
    playChild(5, false);
  }
  if (named("Brush")) {
    child(0).SetActive(false);
    gameObject().GetComponent<eng::Animator>()->setEnabled(false);
  }
  if (named("Sprayer")) child(0).SetActive(false);
}

void FuelDrag::SetIndi() {
  indi2->SetActive(true);
  indi1->SetActive(true);
  Isclicked = true;
}

void FuelDrag::Update() {
  if (ignoring()) return;
  const float dt = world().time().deltaTime();
  if (Isclicked) {
    time += dt;
    if (time >= kHintSeconds) {
      indi2->SetActive(false);
      Isclicked = false;
      time = 0;
    }
  }
  if (IsUp) {
    time2 += dt;
    if (time2 >= kReleaseSeconds) {
      indi1->SetActive(true);
      IsUp = false;
    }
  }
}

}  // namespace rt
