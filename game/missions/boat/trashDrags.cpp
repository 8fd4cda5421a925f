/*
 * A piece of rubbish is dragged by the pointer and either flies home or jumps into its basket. A
 * press fixes the slot and grab offset, drags move the piece within limits, and a release starts
 * the flight back. `held_` lets drags and releases through only after an accepted press, and
 * `placed` shuts out pointer and trigger alike. `homing_` and `home_` remember where a flight was
 * heading, so a press in mid-flight still knows the slot.
 */
#include "game/missions/boat/trashDrags.h"

#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/missions/boat/assembleCome.h"

namespace rt {

void trashDrags::Describe(eng::ScriptTypeBuilder<trashDrags>& t) {
  t.field("offset", &trashDrags::offset);
  t.field("placed", &trashDrags::placed);
  t.field("pos", &trashDrags::pos);
  t.field("EndPos", &trashDrags::EndPos);
  t.field("curPos", &trashDrags::curPos);
  t.field("index", &trashDrags::index);
  t.field("collid", &trashDrags::collid);
  t.field("baskHand", &trashDrags::baskHand);
  t.method("forMove", &trashDrags::forMove);
  t.method("forCount", &trashDrags::forCount);
}

eng::GameObject* trashDrags::ghost() {
  return transform().childCount() > 0 ? &transform().child(0).gameObject() : nullptr;
}

void trashDrags::setLayer(eng::GameObject& o, const char* layer) {
  if (eng::Ref<eng::SpriteRenderer> sr = o.GetComponent<eng::SpriteRenderer>()) sr->sortingLayerName = layer;
}

void trashDrags::OnPointerDown(const eng::PointerEventData& e) {
  if (GameManager::Instance().ForPause || placed) return;
  held_ = true;
  eng::Transform& t = transform();
  // A press on the way back (or on the way to a new slot) takes that slot, not the point
  // reached.
  pos = homing_.IsActive() ? home_ : t.position();
  // The slot must be chosen before this kill, because `homing_` would no longer be active after
  // it.
  eng::DOKill(t);
  // With the piece at x 5 and the pointer at 4.5 the offset is 0.5, so a pointer at 7 puts the
  // piece at 7.5 without a jump.
  offset = t.position() - e.worldPosition;
  curPos = t.position();
  if (baskHand) baskHand->SetActive(true);
  eng::DOScale(t, 1.2f, 0.3f);
  setLayer(gameObject(), "Drag");
  if (eng::GameObject* g = ghost()) {
    g->SetActive(true);
    g->transform.setPosition(pos);
  }
  forMove();
}

void trashDrags::OnDrag(const eng::PointerEventData& e) {
  if (GameManager::Instance().ForPause || placed || !held_) return;
  curPos = e.worldPosition + offset;
  eng::Transform& t = transform();
  t.setPosition({curPos.x, curPos.y, 0});
  const eng::vec3 l = t.localPosition;
  // The limits are in the parent's space, so the world position is set first and read back as
  // local: a local x of 17 becomes 16. `curPos` keeps the unclamped point.
  t.setLocalPosition({std::clamp(l.x, kMinX, kMaxX), std::clamp(l.y, kMinY, kMaxY), 0});
}

void trashDrags::OnPointerUp(const eng::PointerEventData&) {
  if (GameManager::Instance().ForPause || placed || !held_) return;
  held_ = false;
  if (baskHand) baskHand->SetActive(false);
  if (eng::GameObject* g = ghost()) g->SetActive(false);
  eng::Transform& t = transform();
  eng::DOScale(t, 1, 0.2f);
  home_ = pos;
  homing_ = eng::DOMove(t, pos, 0.2f).SetEase(eng::Ease::InQuad).OnComplete([this] { setLayer(gameObject(), "Default"); });
}

void trashDrags::glideTo(eng::vec3 slot, float seconds) {
  home_ = slot;
  homing_ = eng::DOMove(transform(), slot, seconds);
}

// The ghost's hint: from the slot to the basket, again and again while the piece lives.
void trashDrags::forMove() {
  eng::GameObject* g = ghost();
  if (!g) return;
  setLayer(*g, "Drag");
  // A run waits 1 s, glides 1 s and calls again 2 s later, so it repeats every 4 s. Without
  // `EndPos` the target is the slot itself.
  eng::DOMove(g->transform, {EndPos ? EndPos->transform.position().x : pos.x,
                             EndPos ? EndPos->transform.position().y : pos.y, 0},
              1)
      .SetDelay(1)
      .OnComplete([this] {
        if (eng::GameObject* gh = ghost()) gh->transform.setPosition(curPos);
        Invoke("forMove", 2);
      });
}

void trashDrags::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::GameObject& basket = other.gameObject();
  if (placed || basket.tag != gameObject().tag || basket.GetComponent<trashDrags>()) return;
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect(sm.baskitSound);
  if (baskHand) baskHand->SetActive(false);
  // Set before the tray is told and the jump starts, so further contacts and presses during the
  // 0.5 s jump return early.
  placed = true;
  held_ = false;
  if (eng::Camera* cam = world().mainCamera())
    if (eng::Ref<assembleCome> tray = cam->gameObject().GetComponent<assembleCome>()) tray->placing(index);
  const eng::vec3 b = basket.transform.position();
  eng::DOJump(transform(), {b.x, b.y + 2, 0}, 1, 1, 0.5f).OnComplete([this] { gameObject().SetActive(false); });
}

}  // namespace rt
