/*
 * Feeds the frame's pointer events through one press at a time. down() picks the receiver by
 * raycast, move() and up() keep using it, and deliver() hands each kind of event to that object's
 * scripts and buttons. Receivers may destroy or deactivate the object, so pressed_ is a Ref and
 * pressLive() is asked again before the press goes on. held_ stays true after the object is lost,
 * until the press is ended by up().
 */
#include "engine/render/ui/event_system.h"

#include "engine/core/world_core.h"
#include "engine/render/camera.h"
#include "engine/render/ui/button.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/raycaster.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/slider.h"

namespace eng::ui {

void EventSystem::process() {
  layout();
  // A local copy, so nothing a receiver does can disturb this loop.
  const std::vector<PointerRawEvent> events = world_.input().frameEvents();
  for (const PointerRawEvent& e : events) {
    switch (e.action) {
      case PointerAction::Down: down(e.position); break;
      case PointerAction::Move: move(e.position); break;
      case PointerAction::Up: up(e.position); break;
    }
  }
}

GameObject* EventSystem::pressedObject() const { return held_ ? pressed_.get() : nullptr; }

// Besides testing the press, this drops it on failure: with pressed_ cleared, an object that is
// reactivated later does not resume the old press.
bool EventSystem::pressLive() {
  GameObject* o = pressed_.get();
  if (o && o->activeInHierarchy()) return true;
  if (o)  // deactivated: no release follows, but the button must not look held when it returns
    for (Button* b : o->findComponents<Button>()) b->setPressed(false);
  pressed_.reset();
  dragging_ = false;
  return false;
}

void EventSystem::endPress() {
  held_ = false;
  dragging_ = false;
  pressed_.reset();
}

PointerEventData EventSystem::dataFor(vec2 pos, vec2 delta) const {
  PointerEventData d;
  d.position = pos;
  d.pressPosition = pressPos_;
  d.delta = delta;
  const Camera* cam = Camera::main(world_);
  d.worldPosition = cam ? cam->ScreenToPlane(pos, 0) : vec3(pos, 0);
  d.pointerPress = pressed_;
  return d;
}

bool EventSystem::deliver(Kind k, vec2 pos, vec2 delta) {
  if (!pressLive()) return false;
  const PointerEventData data = dataFor(pos, delta);
  // Refs rather than raw pointers, because a receiver may remove components while the list is
  // walked; those come back null and are skipped.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : pressed_->components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& r : receivers) {
    if (!pressLive()) return false;
    Component* c = r.get();
    if (!c) continue;
    if (auto* s = dynamic_cast<Script*>(c)) {
      if (!s->isActiveAndEnabled()) continue;
      switch (k) {
        case Kind::Down: world_.guard(*s, "OnPointerDown", [&] { s->OnPointerDown(data); }); break;
        case Kind::Up: world_.guard(*s, "OnPointerUp", [&] { s->OnPointerUp(data); }); break;
        case Kind::BeginDrag: world_.guard(*s, "OnBeginDrag", [&] { s->OnBeginDrag(data); }); break;
        case Kind::Drag: world_.guard(*s, "OnDrag", [&] { s->OnDrag(data); }); break;
        case Kind::EndDrag: world_.guard(*s, "OnEndDrag", [&] { s->OnEndDrag(data); }); break;
        case Kind::Click: world_.guard(*s, "OnPointerClick", [&] { s->OnPointerClick(data); }); break;
      }
    } else if (auto* b = dynamic_cast<Button*>(c)) {
      // Buttons get no enabled test here: pointerUp() must still close a press that was accepted
      // before the button was disabled.
      if (k == Kind::Down) b->pointerDown();
      if (k == Kind::Up) b->pointerUp();
      if (k == Kind::Click) b->click();
    }
  }
  return pressLive();
}

void EventSystem::down(vec2 pos) {
  if (held_) up(lastPos_);  // a press without its release: finish it where it was
  const PointerHit hit = raycast(world_, pos);
  // Set even when nothing was hit, so a press on empty space is also tracked until its release.
  held_ = true;
  dragging_ = false;
  pressPos_ = lastPos_ = pos;
  pressed_ = Ref<GameObject>(hit.handler);
  if (!hit.handler) return;
  if (!deliver(Kind::Down, pos, vec2(0.0f))) return;
  // The value follows OnPointerDown, and only if the object survived it. A world hit has no
  // canvas, hence the hit.ui test.
  if (Slider* s = pressed_->findComponent<Slider>(); s && s->IsInteractable() && hit.ui)
    s->setValueFromPoint(vec2(hit.canvas->screenToWorld(pos)));
}

void EventSystem::move(vec2 pos) {
  const vec2 delta = pos - lastPos_;
  lastPos_ = pos;
  if (!held_ || !pressLive()) return;
  if (Slider* s = pressed_->findComponent<Slider>(); s && s->IsInteractable()) {
    if (RectTransform* rt = s->gameObject().findComponent<RectTransform>())
      if (Canvas* c = rt->canvas()) s->setValueFromPoint(vec2(c->screenToWorld(pos)));
  }
  if (!pressLive()) return;
  // Measured from the press point, not the last position, and strictly greater: at a threshold of
  // 10, exactly 10 pixels away starts no drag.
  if (!dragging_ && glm::length(pos - pressPos_) > dragThreshold) {
    dragging_ = true;
    if (!deliver(Kind::BeginDrag, pos, delta)) return;
  }
  if (dragging_) deliver(Kind::Drag, pos, delta);
}

void EventSystem::up(vec2 pos) {
  if (!held_) return;
  // Must run before dragging_ is read below, since this last jump can itself begin the drag.
  if (pos != lastPos_) move(pos);
  if (!pressLive()) {
    endPress();
    return;
  }
  const bool wasDragging = dragging_;
  if (!deliver(Kind::Up, pos, vec2(0.0f))) {
    endPress();
    return;
  }
  // Cast after the OnPointerUp receivers ran, so a click depends on what lies under the pointer
  // once they are done.
  const PointerHit hit = raycast(world_, pos);
  const bool over = hit.handler && hit.handler == pressed_.get();
  if (over && !deliver(Kind::Click, pos, vec2(0.0f))) {
    endPress();
    return;
  }
  if (wasDragging) deliver(Kind::EndDrag, pos, vec2(0.0f));
  endPress();
}

}  // namespace eng::ui
