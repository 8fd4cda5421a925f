/*
 * Runs the wash as a chain of tweens and delayed calls, with the child's work as the trigger
 * between phases. Start brings the truck in and leads to WashStart, which brings the sprayer.
 * Spots then report through OnFoaming, whose first call schedules Afterfoam; that swaps sprayer
 * for brush, and OnBrushing schedules Afterbrush in the same way. Afterbrush sends the truck off,
 * and Toload changes the scene.
 */
#include "game/missions/truckwash/Washing.h"

#include "engine/fx/animator.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/menus/SettingPopup.h"
#include "game/missions/firetruck/AnimatorController.h"
#include "game/missions/firetruck/TruckControl.h"
#include "game/missions/truckwash/FuelDrag.h"
#include "game/missions/truckwash/Washcol.h"

namespace rt {

void Washing::Describe(eng::ScriptTypeBuilder<Washing>& t) {
  t.field("bubbles", &Washing::bubbles);
  t.field("bubbles2", &Washing::bubbles2);
  t.field("foamer", &Washing::foamer);
  t.field("Brusher", &Washing::Brusher);
  t.field("indirt", &Washing::indirt);
  t.field("indilt", &Washing::indilt);
  t.field("indibrush", &Washing::indibrush);
  t.field("indifoam", &Washing::indifoam);
  t.field("inditruck", &Washing::inditruck);
  t.field("truckp", &Washing::truckp);
  t.field("firetruckbodyburned", &Washing::firetruckbodyburned);
  t.field("windowbroken", &Washing::windowbroken);
  t.field("dirt", &Washing::dirt);
  t.field("smoke", &Washing::smoke);
  t.field("target", &Washing::target);
  // Invoke finds the delayed steps by these strings, so a renamed method needs its name changed
  // here and in the Invoke calls.
  t.method("WashStart", &Washing::WashStart);
  t.method("indifoamoff", &Washing::indifoamoff);
  t.method("Afterfoam", &Washing::Afterfoam);
  t.method("Afterbrush", &Washing::Afterbrush);
  t.method("OnFoaming", &Washing::OnFoaming);
  t.method("OnBrushing", &Washing::OnBrushing);
  t.method("Toload", &Washing::Toload);
}

eng::Transform& Washing::spots() {
  eng::Transform& truck = truckp->transform;
  if (truck.childCount() == 0) throw eng::MissingReference("the truck's first child (its wash spots)");
  return truck.child(0);
}

void Washing::Start() {
  // Counted once; Afterfoam and Afterbrush index the spots up to this number, so spots must not be
  // removed during the wash, and each needs a Washcol.
  target = spots().childCount();
  truckp->GetComponent<TruckControl>()->AnimationControlTyre(true, 1);
  truckp->GetComponent<AnimatorController>()->Anim(true);
  eng::Ref<Washing> self(this);
  eng::DOMoveX(truckp->transform, 0, kArriveSeconds).OnComplete([self] {
    if (!self) return;
    self->truckp->GetComponent<TruckControl>()->AnimationControlTyre(false, 1);
    self->truckp->GetComponent<AnimatorController>()->Anim(false);
    self->smoke->SetActive(false);
    // Counted from the truck's stop, the sprayer starts at 0.1 s and arrives at 2.1 s, so the hint
    // hidden at 1 s is not the one shown on its arrival.
    self->Invoke("WashStart", 0.1f);
    self->Invoke("indifoamoff", 1);
  });
}

// Writes 1 only over a 0; any other stored value is left as it is.
void Washing::markFirstTime(const char* key) {
  if (world().prefs().GetInt(key) == 0) world().prefs().SetInt(key, 1);
}

void Washing::indifoamoff() { indifoam->SetActive(false); }

void Washing::WashStart() {
  markFirstTime(keys::Sounds27);
  eng::Ref<Washing> self(this);
  eng::DOMoveX(foamer->transform, kFoamerAt, kArriveSeconds).OnComplete([self] {
    if (!self) return;
    self->markFirstTime(keys::Sounds28);
    // Enabled once the slide has ended: a press during it would record a halfway point as the
    // tool's home and pull against the tween.
    self->foamer->GetComponent<eng::Collider2D>()->setEnabled(true);
    self->indifoam->SetActive(true);
    self->Invoke("indifoamoff", 2);
    self->indirt->SetActive(true);
  });
}

// Subtracts from each overlay's own alpha without a lower limit: ten full spots take an overlay
// from 1 to about 0.9.
void Washing::lowerOverlays(float by) {
  for (eng::GameObject* o : {firetruckbodyburned.get(), windowbroken.get(), dirt.get()}) {
    if (!o) throw eng::MissingReference("a damage or dirt overlay");
    eng::SpriteRenderer& s = *o->GetComponent<eng::SpriteRenderer>();
    s.color = eng::Color(1, 1, 1, s.color.a - by);
  }
}

void Washing::setOverlays(float alpha) {
  for (eng::GameObject* o : {firetruckbodyburned.get(), windowbroken.get(), dirt.get()}) {
    if (!o) throw eng::MissingReference("a damage or dirt overlay");
    o->GetComponent<eng::SpriteRenderer>()->color = eng::Color(1, 1, 1, alpha);
  }
}

void Washing::OnFoaming() {
  lowerOverlays(kOverlayStep);
  // Every full spot fades the overlays, but only the first starts the 5 s timer; later ones
  // neither restart nor repeat it.
  if (first) return;
  first = true;
  Invoke("Afterfoam", kPhaseSeconds);
}

void Washing::Afterfoam() {
  SoundManager& sm = *SoundManager::instance;
  // The sprayer may still be held, and once `placed` is set its release is ignored, so the loop
  // has to be stopped here. The same goes for the spray below.
  sm.StopLoop();
  IsDone = true;
  indifoam->SetActive(false);
  inditruck->SetActive(false);
  indirt->SetActive(false);
  eng::Transform& s = spots();
  // Fills the spots the child missed, makes them ignore late particles and turns their colliders
  // into triggers, which the brush contact in Washcol relies on.
  for (int i = 0; i < target; ++i) s.child(i).gameObject().GetComponent<Washcol>()->SetAllOn();
  eng::Transform& sprayer = foamer->transform;
  if (sprayer.childCount() < 6) throw eng::MissingReference("the foam sprayer's sixth child (its spray)");
  sprayer.child(5).gameObject().GetComponent<eng::ParticleSystem>()->Stop();
  // Set before the tween starts, since a drag or release would otherwise move the sprayer while it
  // is being parked.
  foamer->GetComponent<FuelDrag>()->placed = true;
  // Replaces whatever the single steps left, so brushing starts from 0.3 however many spots were
  // filled.
  setOverlays(kOverlayAfterFoam);

  eng::Ref<Washing> self(this);
  eng::DOMove(sprayer, {kFoamerAt, kFoamerParkY, 0}, 1).OnComplete([self] {
    if (!self) return;
    self->indirt->SetActive(false);
    self->indifoam->SetActive(false);
    // The sprayer's exit and the brush's entry start together. IsDone clears 3 s after this phase
    // end began, while the brush arrives at 2 s and needs 5 s more after its first counted spot,
    // so Afterbrush finds it false.
    eng::DOMoveX(self->foamer->transform, 20, 2).OnComplete([self] {
      if (self) self->IsDone = false;
    });
    self->Brusher->SetActive(true);
    eng::DOMoveX(self->Brusher->transform, -7, 1).OnComplete([self] {
      if (!self) return;
      self->markFirstTime(keys::Sounds29);
      self->indilt->SetActive(true);
      self->Brusher->GetComponent<FuelDrag>()->SetIndi();
      self->Brusher->GetComponent<eng::Collider2D>()->setEnabled(true);
    });
  });
}

void Washing::OnBrushing() {
  if (!second) {
    second = true;
    Invoke("Afterbrush", kPhaseSeconds);
  }
  // Both effects play at the brush's position, not at the spot that reported.
  const eng::vec3 at = Brusher->transform.position();
  for (eng::ParticleSystem* b : {bubbles.get(), bubbles2.get()}) {
    if (!b) throw eng::MissingReference("the bubbles");
    b->transform().setPosition(at);
    b->Play();
  }
  lowerOverlays(kOverlayStep);
}

void Washing::Afterbrush() {
  if (IsDone) return;
  SoundManager& sm = *SoundManager::instance;
  sm.StopLoop();
  IsDone = true;
  inditruck->SetActive(false);
  indibrush->SetActive(false);
  indirt->SetActive(false);
  indilt->SetActive(false);
  setOverlays(0);
  eng::Transform& s = spots();
  for (int i = 0; i < target; ++i) s.child(i).gameObject().GetComponent<Washcol>()->SetOn00();
  eng::Transform& brush = Brusher->transform;
  if (brush.childCount() == 0) throw eng::MissingReference("the brush's first child");
  // Hidden by hand because a brush still held gets no release handling once `placed` is set.
  brush.child(0).gameObject().SetActive(false);
  Brusher->GetComponent<eng::Animator>()->setEnabled(true);
  smoke->SetActive(true);
  Brusher->GetComponent<FuelDrag>()->placed = true;

  eng::Ref<Washing> self(this);
  // The steps are nested to run in order: 1 s back to x -8, 2 s out to x -20, and only then do the
  // tyres turn and the truck drive off.
  eng::DOMoveX(brush, -8, 1).OnComplete([self] {
    if (!self) return;
    self->truckp->GetComponent<AnimatorController>()->Anim(true);
    eng::DOMoveX(self->Brusher->transform, -20, 2).OnComplete([self] {
      if (!self) return;
      self->truckp->GetComponent<TruckControl>()->AnimationControlTyre(true, 1);
      eng::DOMoveX(self->truckp->transform, 20, 3.5f);
      self->print("completed  load next scene");
      // Cleared as the truck sets off, not when it has gone, so isDone() can't tell that the truck
      // has left.
      self->IsDone = false;
    });
  });
}

void Washing::Toload() {
  // With WashExit's default exitX of 15 the truck's tween to 20 is still running at this point, so
  // tweens are ended before the scene changes.
  world().tweens().killAll();
  world().loadScene(scene::ShadowPuzzle.name);
  settings().nextforload();
}

// The scene's settings script: the main camera's when it carries one, else the one of the
// scene's settings panel.
SettingPopup& Washing::settings() {
  if (eng::Camera* cam = world().mainCamera())
    if (SettingPopup* s = cam->gameObject().findComponent<SettingPopup>()) return *s;
  if (SettingPopup* s = world().findObjectOfType<SettingPopup>(true)) return *s;
  throw eng::MissingReference("the settings script (SettingPopup)");
}

}  // namespace rt
