#include "game/missions/shadow/dragassem.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace rt {

void dragassem::Describe(eng::ScriptTypeBuilder<dragassem>& t) {
  t.field("offset", &dragassem::offset);
  t.field("placed", &dragassem::placed);
  t.field("pos", &dragassem::pos);
  t.field("Shadow", &dragassem::Shadow);
  t.field("scale", &dragassem::scale);
  t.field("indi1", &dragassem::indi1);
  t.field("indi2", &dragassem::indi2);
  t.field("IsUp", &dragassem::IsUp);
  t.field("time2", &dragassem::time2);
  t.field("diff", &dragassem::diff);
  t.field("voice", &dragassem::voice);
  t.method("SetPosition", &dragassem::SetPosition);
}

void dragassem::Start() { scale = transform().localScale.x; }

void dragassem::SetPosition() {
  pos = transform().localPosition;
  time2 = kFirstHintAt;
  IsUp = true;
}

bool dragassem::ignoresInput() const { return GameManager::Instance().ForPause || placed; }

void dragassem::setLayer(const char* layer) {
  if (eng::Ref<eng::SpriteRenderer> sr = gameObject().GetComponent<eng::SpriteRenderer>()) sr->sortingLayerName = layer;
}

void dragassem::setColliderEnabled(bool on) {
  if (eng::Ref<eng::Collider2D> c = gameObject().GetComponent<eng::Collider2D>()) c->setEnabled(on);
}

// The outline's pulse is the only tween of its sprite.
void dragassem::stopPulse() { eng::DOKill(*Shadow->GetComponent<eng::SpriteRenderer>()); }

void dragassem::OnPointerDown(const eng::PointerEventData& e) {
  if (ignoresInput()) return;
  eng::Transform& t = transform();
  offset = t.position() - e.worldPosition;
  pos = t.localPosition;
  setLayer("Drag");
  eng::SpriteRenderer& outline = *Shadow->GetComponent<eng::SpriteRenderer>();
  eng::DOColor(outline, eng::Color::white(), 1).SetLoops(-1, eng::LoopType::Restart);
  if (indi1) indi1->SetActive(false);
  if (indi2) {
    eng::Transform& hint = indi2->transform;
    hint.setLocalScale({scale, scale, 0});
    hint.setPosition(t.position());
    eng::DOKill(hint);
    indi2->SetActive(false);
  }
  IsUp = false;
  time2 = 0;
  if (SoundManager* sm = SoundManager::instance.get()) {
    sm->PlayEffect(sm->drag);
    if (voice && !spoke_) sm->PlayEffect2(voice);
  }
  spoke_ = true;
}

void dragassem::OnDrag(const eng::PointerEventData& e) {
  if (ignoresInput()) return;
  eng::Transform& t = transform();
  t.setPosition({e.worldPosition.x + offset.x, e.worldPosition.y + offset.y, 0});
  sizeByX_.Kill();
  if (t.position().x > kTrayEdge)
    sizeByX_ = eng::DOScale(t, 1, 1).SetEase(eng::Ease::Linear);
  else
    sizeByX_ = eng::DOScale(t, scale, 0.25f).SetEase(eng::Ease::Linear);
}

void dragassem::OnPointerUp(const eng::PointerEventData&) {
  if (ignoresInput()) return;
  eng::Transform& t = transform();
  setColliderEnabled(false);
  eng::DOKill(t);
  stopPulse();
  Shadow->GetComponent<eng::SpriteRenderer>()->color = {1, 1, 1, kRestAlpha};
  eng::DOScale(t, scale, 0.5f).SetEase(eng::Ease::Linear).OnComplete([this] {
    setColliderEnabled(true);
    setLayer("Default");
  });
  IsUp = true;
  eng::DOLocalMove(t, pos, 0.5f).SetEase(eng::Ease::Linear);
}

void dragassem::OnTriggerEnter2D(eng::Collider2D& other) {
  if (placed || other.gameObject().name != gameObject().name) return;
  placed = true;
  eng::Transform& t = transform();
  eng::DOKill(t);
  eng::DOScale(t, 1, 0.5f);
  stopPulse();
  eng::SpriteRenderer& outline = *Shadow->GetComponent<eng::SpriteRenderer>();
  if (eng::Ref<eng::SpriteRenderer> sr = gameObject().GetComponent<eng::SpriteRenderer>())
    sr->sortingOrder = outline.sortingOrder;
  setColliderEnabled(false);
  if (eng::Ref<eng::Collider2D> c = Shadow->GetComponent<eng::Collider2D>()) c->setEnabled(false);
  if (indi2) {
    eng::DOKill(indi2->transform);  // hidden for good: its glide need not run on
    indi2->SetActive(false);
  }
  if (indi1) indi1->SetActive(false);
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->drop);
  eng::DOMove(t, Shadow->transform.position(), 0.1f).OnComplete([this] {
    Shadow->SetActive(false);
    setLayer("Default");
  });
}

void dragassem::Update() {
  if (GameManager::Instance().ForPause || placed || !IsUp) return;
  time2 += time().deltaTime();
  if (time2 < kHintAfter) return;
  const eng::vec3 piece = transform().position();
  const eng::vec3 outline = Shadow->transform.position();
  diff = glm::distance(outline, piece) * kGlidePerUnit;
  IsUp = false;
  if (!indi2) return;
  indi2->SetActive(true);
  eng::Transform& hint = indi2->transform;
  eng::DOMove(hint, outline, diff).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart);
  eng::DOScale(hint, 1, diff).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart);
}

}  // namespace rt
