#include "game/missions/workshop/MoveThingsNew.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/fx/particle_system.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/tween/tweens.h"
#include "game/core/Indications.h"
#include "game/core/IndicationsGrid.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/workshop/GameManagerNew.h"

namespace rt {

namespace {

constexpr float kGrow = 0.3f;      // to refSize and back
constexpr float kHome = 0.5f;      // the flight home
constexpr float kSquash = 0.3f, kUnsquash = 0.1f;
// An absolute scale, not a factor on the slot's own.
const eng::vec3 kSquashed{0.9f, 1.2f, 0};

bool inWash(eng::World& w) { return w.activeScene().name == scene::Washing.name; }

}  // namespace

void MoveThingsNew::Describe(eng::ScriptTypeBuilder<MoveThingsNew>& t) {
  t.field("BringItOnFront", &MoveThingsNew::BringItOnFront);
  t.field("Shadows", &MoveThingsNew::Shadows);
  t.field("pos", &MoveThingsNew::pos);
  t.field("refSize", &MoveThingsNew::refSize);
  t.field("other", &MoveThingsNew::other);
  t.field("p", &MoveThingsNew::p);
  t.field("childIndex", &MoveThingsNew::childIndex);
  t.field("ToColideWith", &MoveThingsNew::ToColideWith);
  t.field("activeAfter", &MoveThingsNew::activeAfter);
}

void MoveThingsNew::Awake() {
  if (canvas) return;
  if (eng::GameObject* c = world().find("Canvas")) canvas = c->GetComponent<eng::Canvas>();
}

void MoveThingsNew::Start() {
  eng::GameObject& me = gameObject();
  childIndex = transform().siblingIndex();
  if (eng::Transform* up = transform().parent()) parent = up->gameObject().ref();
  // Only x is kept and later applied to all axes, so the item should be scaled evenly. Taken once
  // here, it is not affected by a press that catches the item halfway through scaling.
  preSize = transform().localScale.x;
  eng::Rigidbody2D* rb = me.findComponent<eng::Rigidbody2D>();
  if (!rb) {
    rb = &me.AddComponent<eng::Rigidbody2D>();
    rb->setBodyType(eng::RigidbodyType2D::Kinematic);
    rb->setConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
  }
  // Moved by the finger, it must notice the slots and spots it passes over.
  if (rb->isKinematic()) rb->setUseFullKinematicContacts(true);
  // A collider of another shape is kept as it is; the half-height box is only for items with none.
  if (!me.findComponent<eng::Collider2D>()) {
    const eng::RectTransform* rect = me.findComponent<eng::RectTransform>();
    const eng::vec2 size = rect ? rect->rect().size() : eng::vec2(0.0f);
    auto& box = me.AddComponent<eng::BoxCollider2D>(eng::vec2(size.x, size.y * 0.5f), eng::vec2(0, size.y * -0.25f));
    box.setIsTrigger(true);
  }
  // Off outside a drag, so a resting item cannot fill a slot or touch a spot. A box tagged "dont"
  // starts switched on.
  setCollider(false);
  if (me.findComponent<eng::BoxCollider2D>() && me.CompareTag("dont")) setCollider(true);
}

void MoveThingsNew::setCollider(bool on) {
  if (eng::Collider2D* c = gameObject().findComponent<eng::Collider2D>()) c->setEnabled(on);
}

// ---------------------------------------------------------------- the pointer

void MoveThingsNew::OnPointerDown(const eng::PointerEventData&) {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.drag);
  const std::string& n = gameObject().name;
  if (n == "WaterPump") {
    sm.PlayLoop2(sm.shower);
    eng::Ref<eng::ParticleSystem> spray = transform().child(0).gameObject().GetComponent<eng::ParticleSystem>();
    spray->gameObject().SetActive(true);
    spray->Play();
  } else if (n == "Sabun") {
    sm.PlayLoop3(sm.bubbles);
  }
  if (returning_.IsActive()) {
    // Caught on its way home: it stays under the finger, back in its place among its
    // siblings, and keeps the home it was flying to.
    eng::DOKill(transform());
    returning_ = {};
    caught_ = true;
    transform().setParent(&parent->transform, true);
    transform().setSiblingIndex(childIndex);
  } else {
    // A shake (after another item's miss) or a scale back still running would fight the
    // finger: the item is the finger's now. A shake stops at its resting point, a few canvas
    // units from where it was, so the home below is the true one.
    const bool shaking = shake_.IsActive();
    eng::DOKill(transform());
    if (shaking) transform().setLocalPosition(shakeRest_);
    shake_ = {};
    childIndex = transform().siblingIndex();
    pos = transform().position();
  }
  if (ToColideWith) {
    eng::Transform& slot = ToColideWith->transform;
    if (squash_.IsActive()) {
      eng::DOKill(slot);
      slot.setLocalScale(slotRest_);
    }
    slotRest_ = slot.localScale;
    const float x = slotRest_.x;
    eng::Ref<eng::GameObject> s = ToColideWith;
    eng::Ref<MoveThingsNew> self(this);
    squash_ = eng::DOScale(slot, kSquashed, kSquash).SetEase(eng::Ease::InBack).OnComplete([self, s, x] {
      if (!self || !s) return;
      self->squash_ = eng::DOScale(s->transform, x, kUnsquash);
    });
  }
}

void MoveThingsNew::hideOwnHand() {
  Indications* own = gameObject().findComponent<Indications>();
  if (!own || !own->Indication) return;
  // The tween is killed before the position is reset, or it would move the hand on from there.
  eng::DOKill(own->Indication->transform);
  own->Indication->transform.setLocalPosition({own->pos.x, own->pos.y, 0});
  own->Indication->SetActive(false);
}

void MoveThingsNew::OnBeginDrag(const eng::PointerEventData&) {
  caught_ = false;
  hideOwnHand();
  if (IndicationsGrid* grid = IndicationsGrid::instance.get(); grid && grid->Indication) {
    eng::DOKill(grid->Indication->transform);
    grid->Indication->transform.setPosition({grid->pos.x, grid->pos.y, 0});
    grid->Indication->SetActive(false);
  }
  eng::DOScale(transform(), refSize, kGrow);
  setCollider(true);
  for (const auto& s : Shadows) s->SetActive(true);
}

void MoveThingsNew::OnDrag(const eng::PointerEventData& e) {
  Indications* own = gameObject().findComponent<Indications>();
  // The hand may have become active again since the drag began.
  if (own && own->Indication && own->Indication->activeSelf()) hideOwnHand();
  eng::RectTransform& rect = *gameObject().GetComponent<eng::RectTransform>();
  rect.setAnchoredPosition(rect.anchoredPosition() + e.delta / canvas->scaleFactor());
  if (BringItOnFront) transform().setParent(&BringItOnFront->transform, true);
  // This changes the sibling index, which is why the press saves it and the landing restores it.
  transform().setAsLastSibling();
}

void MoveThingsNew::OnPointerUp(const eng::PointerEventData&) {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.drop);
  const std::string& n = gameObject().name;
  if (n == "WaterPump") {
    sm.StopLoop2();
    transform().child(0).gameObject().GetComponent<eng::ParticleSystem>()->gameObject().SetActive(false);
  } else if (n == "Sabun") {
    sm.StopLoop3();
  }
  // Caught on its way home and let go without a drag: no drag end will send it home, so it
  // goes on home from where the finger stopped it rather than staying there.
  if (caught_) {
    caught_ = false;
    eng::DOScale(transform(), preSize, kGrow);
    flyHome();
  }
}

void MoveThingsNew::OnEndDrag(const eng::PointerEventData&) {
  if (Indications* own = gameObject().findComponent<Indications>(); own && own->Indication) own->indi();
  if (IndicationsGrid* grid = IndicationsGrid::instance.get(); grid && grid->Indication) grid->indi();
  for (const auto& s : Shadows) s->SetActive(false);
  for (const auto& o : other) {
    if (MoveThingsNew* item = o->findComponent<MoveThingsNew>()) {
      item->shakeAtRest();
    } else {
      eng::DOShakePosition(o->transform, 1, 5, 30, 90, false, true);
    }
  }
  eng::DOScale(transform(), preSize, kGrow);
  setCollider(false);
  flyHome();
}

void MoveThingsNew::flyHome() {
  eng::Ref<MoveThingsNew> self(this);
  returning_ = eng::DOMove(transform(), pos, kHome).OnComplete([self] {
    if (!self) return;
    self->returning_ = {};
    self->transform().setParent(&self->parent->transform, true);
    self->transform().setSiblingIndex(self->childIndex);
  });
}

void MoveThingsNew::shakeAtRest() {
  if (returning_.IsActive()) return;
  if (shake_.IsActive()) {
    shake_.Kill();
    transform().setLocalPosition(shakeRest_);
  } else {
    shakeRest_ = transform().localPosition;
  }
  shake_ = eng::DOShakePosition(transform(), 1, 5, 30, 90, false, true);
}

// ---------------------------------------------------------------- contacts

void MoveThingsNew::OnTriggerEnter2D(eng::Collider2D& other) {
  // One contact runs through all three rules; each returns at once unless its own conditions hold.
  placement(other);
  soapRule(other);
  waterRule(other);
}

void MoveThingsNew::placement(eng::Collider2D& other) {
  if (!ToColideWith || other.gameObject().name != ToColideWith->name) return;
  ToColideWith->SetActive(false);
  activeAfter->SetActive(true);
  gameObject().SetActive(false);
  // Placed during the drag, the item gets no drag end: its outlines go with it here.
  for (const auto& s : Shadows) s->SetActive(false);
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffectRandom();
  GameManagerNew& gm = *GameManagerNew::instance;
  gm.AssemblyComplete += 1;
  // The hand's list holds the items still to place. Its entry at `childIndex` is this item's
  // only while every item was in its place at this item's press; another item still flying
  // home then has left the order and the index points at a neighbour. So the item's own
  // entry goes when the list holds it, and entry `childIndex` only when it does not.
  eng::List<eng::Ref<eng::GameObject>>& targets = IndicationsGrid::instance->targets;
  if (!targets.remove(gameObject().ref())) targets.removeAt(childIndex);
  eng::GameObject& effect = world().instantiate(*p, p->transform.parent());
  effect.transform.setPosition(other.gameObject().transform.position());
  effect.SetActive(true);
  if (gm.AssemblyComplete > 5) {
    sm.PlayEffect(sm.winLevel);
    print("Complete");
    gm.CompleteAsembly();
  }
}

void MoveThingsNew::soapRule(eng::Collider2D& other) {
  if (!inWash(world()) || gameObject().name != "Sabun") return;
  eng::GameObject& spot = other.gameObject();
  if (!spot.CompareTag("soap")) return;
  // The new tag makes a spot count once for the soap, however often it is crossed, and marks it as
  // one that waterRule may rinse.
  spot.tag = "bubble";
  spot.GetComponent<eng::Image>()->setEnabled(true);
  forgetSpot(spot);
  GameManagerNew& gm = *GameManagerNew::instance;
  gm.soapC -= 1;
  // Starting from 17, the first 16 spots return here and the 17th goes on.
  if (gm.soapC > 0) return;
  SoundManager& sm = *SoundManager::instance;
  // The loop is stopped here because the item is disabled just below, before the finger lets go.
  sm.StopLoop3();
  sm.PlayEffectRandom();
  setEnabled(false);
  gm.soapC = kSoapDone;
  gm.CompleteSoap();
  print("CompleteSoap");
}

void MoveThingsNew::waterRule(eng::Collider2D& other) {
  if (!inWash(world()) || gameObject().name != "WaterPump") return;
  eng::GameObject& spot = other.gameObject();
  if (!spot.CompareTag("bubble")) return;
  print("col");
  // The tag stays "bubble", so it is the disabled collider that keeps a spot from being counted
  // twice.
  other.setEnabled(false);
  spot.GetComponent<eng::Image>()->setEnabled(false);
  forgetSpot(spot);
  GameManagerNew& gm = *GameManagerNew::instance;
  gm.water -= 1;
  if (gm.water <= 0) showerDone(this);
}

void MoveThingsNew::forgetSpot(eng::GameObject& spot) {
  // A spot that is done leaves the grid's targets; without a grid there is nothing to update.
  if (IndicationsGrid* grid = IndicationsGrid::instance.get()) grid->targets.remove(spot.ref());
}

void MoveThingsNew::showerDone(MoveThingsNew* pump) {
  SoundManager& sm = *SoundManager::instance;
  sm.StopLoop2();
  sm.PlayLoop(sm.winLevel);
  // The sounds have already changed by now, but without a pump neither the counter nor
  // ShowerComplete is reached.
  if (!pump) throw eng::MissingReference("the water pump's drag item");
  // With the script off no flight home is started by the release, which would pull against the
  // exit that ShowerComplete begins.
  pump->setEnabled(false);
  // Its drag handling is off, so the release that stops the spray will not reach it.
  pump->transform().child(0).gameObject().SetActive(false);
  GameManagerNew& gm = *GameManagerNew::instance;
  gm.water = kWaterDone;
  gm.ShowerComplete();
  pump->print("Completewater");
}

}  // namespace rt
