/*
 * Moves a UI item with the finger and sends it home on release. Start records the home, adds the
 * missing physics parts and queues the first hint; a press then switches on the item's tool
 * effect, the drag moves it, and the release undoes the effect and starts the flight back. The
 * flag picked links the pointer handlers to the delayed hint, which stays hidden while the item is
 * held.
 */
#include "game/missions/workshop/MoveThings.h"

#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/tween/tweens.h"

namespace rt {

namespace {
constexpr float kHome = 0.5f;
}

void MoveThings::Describe(eng::ScriptTypeBuilder<MoveThings>& t) {
  t.field("BringItOnFront", &MoveThings::BringItOnFront);
  t.field("Shadows", &MoveThings::Shadows);
  t.field("Parent", &MoveThings::Parent);
  t.field("pos", &MoveThings::pos);
  t.field("SavePosRealtiveParent", &MoveThings::SavePosRealtiveParent);
  t.field("PopBG", &MoveThings::PopBG);
  t.field("indication", &MoveThings::indication);
  t.field("picked", &MoveThings::picked);
  t.method("StartIndication", &MoveThings::StartIndication);
}

bool MoveThings::isShower() const { return gameObject().name == "shower" || gameObject().name == "shower1"; }
bool MoveThings::inSpa() const { return world().activeScene().name == "Spa"; }

void MoveThings::Awake() {
  if (canvas) return;
  // OnDrag divides by this canvas's scale factor, so dragging needs an object named "Canvas" in
  // the scene.
  if (eng::GameObject* c = world().find("Canvas")) canvas = c->GetComponent<eng::Canvas>();
}

void MoveThings::Start() {
  eng::GameObject* bgs = world().find("BgS");
  // Nothing below runs without "BgS": the home, the collider and the first hint all depend on it
  // being there.
  if (!bgs) throw eng::MissingReference("the object \"BgS\"");
  eng::AudioSource& music = *bgs->GetComponent<eng::AudioSource>();
  music.clip = PopBG;
  music.Play();
  // An item at the top level keeps the Parent set in the scene.
  if (eng::Transform* up = transform().parent()) Parent = up->gameObject().ref();
  pos = SavePosRealtiveParent ? Parent->transform.position() : transform().position();
  eng::GameObject& me = gameObject();
  if (!me.findComponent<eng::Rigidbody2D>()) {
    auto& rb = me.AddComponent<eng::Rigidbody2D>();
    rb.setBodyType(eng::RigidbodyType2D::Kinematic);
    rb.setConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
  }
  // Full contacts let a kinematic body also report other kinematic and static ones.
  if (eng::Rigidbody2D* rb = me.findComponent<eng::Rigidbody2D>(); rb->isKinematic()) rb->setUseFullKinematicContacts(true);
  if (!me.findComponent<eng::BoxCollider2D>()) {
    const eng::RectTransform* rect = me.findComponent<eng::RectTransform>();
    const eng::vec2 size = rect ? rect->rect().size() : eng::vec2(0.0f);
    // The box covers the lower half of the item: a 200 by 100 rect with a centred pivot gives a
    // 200 by 50 box centred 25 below the middle. Without a rect the size is zero.
    me.AddComponent<eng::BoxCollider2D>(eng::vec2(size.x, size.y * 0.5f), eng::vec2(0, size.y * -0.25f)).setIsTrigger(true);
  }
  eng::Collider2D& col = *me.findComponent<eng::Collider2D>();
  // The collider stays off until the first press, so an untouched item triggers nothing. Items
  // tagged "dont" are on from the start, except the "PickAxe".
  col.setEnabled(false);
  if (me.CompareTag("dont") && me.name != "PickAxe") col.setEnabled(true);
  Invoke("StartIndication", kHintDelay);
}

void MoveThings::StartIndication() {
  // Tested when the delay ends, not when it was queued: a press 1 s after a release suppresses the
  // hint due at 2 s.
  if (!picked) indication->SetActive(true);
}

void MoveThings::enableCollider() {
  if (eng::Collider2D* c = gameObject().findComponent<eng::Collider2D>()) c->setEnabled(true);
}

void MoveThings::OnPointerDown(const eng::PointerEventData&) {
  picked = true;
  indication->SetActive(false);
  eng::RectTransform& rect = *gameObject().GetComponent<eng::RectTransform>();
  // OnDrag adds only the pointer's movement, so this shift lasts for the whole hold and is undone
  // by the flight home.
  rect.setAnchoredPosition(rect.anchoredPosition() - eng::vec2(kNudge, 0));
  const std::string& n = gameObject().name;
  if (isShower()) transform().child(1).gameObject().SetActive(true);
  if (inSpa() && transform().childCount() > 0) transform().child(0).gameObject().SetActive(false);
  if (n == "Trimmer") gameObject().GetComponent<eng::Animator>()->SetTrigger("on");
  enableCollider();
  if (n == "NeedleP") {
    eng::GameObject& needle = transform().child(0).gameObject();
    needle.GetComponent<eng::BoxCollider2D>()->setEnabled(true);
    eng::GameObject& spray = needle.transform.child(1).gameObject();
    // The spray object is activated before Play, because particles do not play on an inactive
    // object.
    spray.SetActive(true);
    spray.GetComponent<eng::ParticleSystem>()->Play();
  }
}

void MoveThings::OnBeginDrag(const eng::PointerEventData&) {
  eng::Transform* up = transform().parent();
  if (gameObject().CompareTag("Player") && up && up->gameObject().name == "PlayerPanel")
    gameObject().GetComponentInParent<eng::Animator>()->SetTrigger("opn");
  for (const auto& s : Shadows) s->SetActive(true);
}

void MoveThings::OnDrag(const eng::PointerEventData& e) {
  eng::RectTransform& rect = *gameObject().GetComponent<eng::RectTransform>();
  // The pointer's movement is in screen pixels and the anchored position in canvas units: 30
  // pixels at a scale factor of 1.5 move the item by 20.
  rect.setAnchoredPosition(rect.anchoredPosition() + e.delta / canvas->scaleFactor());
  if (BringItOnFront) transform().setParent(&BringItOnFront->transform, true);
  // Later siblings are drawn over earlier ones, so this keeps the held item on top.
  transform().setAsLastSibling();
}

void MoveThings::OnEndDrag(const eng::PointerEventData&) {
  const eng::vec3 at = transform().position();
  char line[96];
  std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", at.x, at.y, at.z);
  print(line);
  for (const auto& s : Shadows) s->SetActive(false);
}

void MoveThings::OnPointerUp(const eng::PointerEventData&) {
  picked = false;
  Invoke("StartIndication", kHintDelay);
  const std::string& n = gameObject().name;
  // Press and release send the same trigger, so the animator's current state decides what it does.
  if (n == "Trimmer") gameObject().GetComponent<eng::Animator>()->SetTrigger("on");
  if (isShower()) transform().child(1).gameObject().SetActive(false);
  // The collider is left on after a release; once pressed, the item keeps it on during the flight
  // home and afterwards.
  enableCollider();
  if (n == "NeedleP") {
    eng::GameObject& needle = transform().child(0).gameObject();
    needle.GetComponent<eng::BoxCollider2D>()->setEnabled(false);
    needle.transform.child(1).gameObject().SetActive(false);
    // No method here shows this third child, but the release hides it too, so the needle needs at
    // least three children.
    needle.transform.child(2).gameObject().SetActive(false);
  }
  eng::Ref<MoveThings> self(this);
  if (SavePosRealtiveParent) {
    // The target is the parent's position at the release, so a parent that has moved since the
    // start is still found. The item rejoins it only on landing, as OnDrag may have put it under
    // BringItOnFront.
    eng::DOMove(transform(), Parent->transform.position(), kHome).OnComplete([self] {
      if (self) self->transform().setParent(&self->Parent->transform, true);
    });
  } else {
    // Settled at the release, while the child comes back only once the item is home.
    const bool showFirst = inSpa() && transform().childCount() > 0;
    eng::DOMove(transform(), pos, kHome).OnComplete([self, showFirst] {
      if (self && showFirst) self->transform().child(0).gameObject().SetActive(true);
    });
  }
}

}  // namespace rt
