/*
 * Keeps a wash spot's progress in its sprite alpha and in two flags that stop repeated reports to
 * the wash. Foam hits arrive through OnColliding, brush contacts through OnTriggerEnter2D, and
 * SetAllOn completes the foam between the two phases.
 */
#include "game/missions/truckwash/Washcol.h"

#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "game/missions/truckwash/Washing.h"

namespace rt {

namespace {

// Goes depth first, an object's own sprites before its children's, so a sprite on the spot itself
// is the one alpha() reads.
void collectSprites(eng::GameObject& o, eng::List<eng::Ref<eng::SpriteRenderer>>& out) {
  for (eng::SpriteRenderer* s : o.findComponents<eng::SpriteRenderer>()) out.push_back(eng::Ref<eng::SpriteRenderer>(s));
  for (eng::Transform* c : o.transform.children()) collectSprites(c->gameObject(), out);
}

Washing& theWash(eng::World& w) {
  eng::Camera* cam = w.mainCamera();
  if (!cam) throw eng::MissingReference("the main camera");
  return *cam->gameObject().GetComponent<Washing>();
}

}  // namespace

void Washcol::Describe(eng::ScriptTypeBuilder<Washcol>& t) {
  t.field("items", &Washcol::items);
  t.field("IsSpraying", &Washcol::IsSpraying);
  t.field("Isbrushing", &Washcol::Isbrushing);
  t.field("Isdirt", &Washcol::Isdirt);
  t.method("OnColliding", &Washcol::OnColliding);
  t.method("SetAllOn", &Washcol::SetAllOn);
  t.method("SetOn50", &Washcol::SetOn50);
  t.method("SetOn00", &Washcol::SetOn00);
}

void Washcol::Start() {
  items.clear();
  collectSprites(gameObject(), items);
  setAlpha(0);
}

float Washcol::alpha() const { return items.at(0)->color.a; }

void Washcol::setAlpha(float a) {
  for (const eng::Ref<eng::SpriteRenderer>& s : items) s->color = eng::Color(1, 1, 1, a);
}

void Washcol::OnColliding() {
  if (IsSpraying) return;
  if (alpha() < 1) {
    for (const eng::Ref<eng::SpriteRenderer>& s : items) s->color = eng::Color(1, 1, 1, s->color.a + kFoamPerHit);
    return;
  }
  gameObject().setLayer(kFullLayer);
  // Set before the wash is told, so later particles return early and the spot isn't reported
  // again.
  IsSpraying = true;
  theWash(world()).OnFoaming();
}

void Washcol::SetAllOn() {
  setAlpha(1);
  IsSpraying = true;
  gameObject().setLayer(kFullLayer);
  gameObject().GetComponent<eng::Collider2D>()->setIsTrigger(true);
}

// Unless Isdirt is set, the next brush entry wipes the spot (0.5 is above 0.2) and the one after
// counts it.
void Washcol::SetOn50() {
  setAlpha(0.5f);
  Isbrushing = false;
}

void Washcol::SetOn00() { setAlpha(0); }

void Washcol::OnTriggerEnter2D(eng::Collider2D& other) {
  if (Isdirt || other.gameObject().name != "Brushcol" || Isbrushing) return;
  // A spot at alpha 1 is only wiped here; the next entry finds 0 and goes on to the count.
  if (alpha() > 0.2f) {
    setAlpha(0);
    return;
  }
  Isbrushing = true;
  setAlpha(0);
  theWash(world()).OnBrushing();
}

}  // namespace rt
