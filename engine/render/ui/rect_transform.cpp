/*
 * Computes an element's rectangle from its parent's and keeps the local position in step with the
 * anchors. That position is the sum of an anchor reference point and an offset, so
 * placedReference_ and placedParent_ record which reference it was built on. When the parent's
 * rectangle changes, layoutIn() shifts the element by the difference between new and old
 * reference, which leaves anchoredPosition() unchanged. Setters that change the rectangle pass the
 * change down through relayoutChildren().
 */
#include "engine/render/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/render/ui/canvas.h"

namespace eng {

Handle RectTransform::parentHandle() const {
  const Transform* p = transform().parent();
  return p ? p->gameObject().handle() : Handle{};
}

Canvas* RectTransform::ownRootCanvas() const {
  Canvas* c = gameObject().findComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().findComponent<Canvas>(); c && c->isRootCanvas()) return c;
  return nullptr;
}

Rect RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  // Without a parent the rectangle is empty, so the anchors add nothing and the size is sizeDelta_
  // alone.
  if (!p) return {};
  const GameObject& po = p->gameObject();
  if (Canvas* c = po.findComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
  if (const RectTransform* prt = po.findComponent<RectTransform>()) return prt->rect();
  return {};
}

Rect RectTransform::rect() const {
  if (Canvas* c = ownRootCanvas()) return c->rect();
  return rectIn(parentRect());
}

Rect RectTransform::rectIn(const Rect& pr) const {
  // A parent 400 wide with anchors 0.25 to 0.75 and a sizeDelta of 20 gives 400 * 0.5 + 20 = 220.
  // The pivot is the local origin, so at 0.5 the rectangle starts at -110.
  const vec2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

vec2 RectTransform::anchorReferenceIn(const Rect& pr) const {
  const vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * anchor;
}

vec2 RectTransform::anchoredPosition() const {
  const vec2 local(transform().localPosition);
  // Until layout catches up with a resized parent, the position still rests on the old reference,
  // so that one is subtracted. Under another parent the record no longer applies.
  return local - (placedUnderCurrentParent() ? placedReference_ : anchorReference());
}

void RectTransform::setAnchoredPosition(vec2 v) {
  const vec2 ref = anchorReference();
  Transform& t = transform();
  t.setLocalPosition({ref.x + v.x, ref.y + v.y, t.localPosition.z});
  placed_ = true;
  placedParent_ = parentHandle();
  placedReference_ = ref;
}

void RectTransform::setAnchorMin(vec2 v) { setAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(vec2 v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(vec2 mn, vec2 mx) {
  // Read under the old anchors and written back under the new ones, so the offset is kept and the
  // object moves.
  const vec2 ap = anchoredPosition();
  anchorMin_ = mn;
  anchorMax_ = mx;
  setAnchoredPosition(ap);
  relayoutChildren();
}

void RectTransform::setPivot(vec2 v) {
  const vec2 ap = anchoredPosition();
  pivot_ = v;
  setAnchoredPosition(ap);
  relayoutChildren();
}

void RectTransform::setSizeDelta(vec2 v) {
  sizeDelta_ = v;
  // The element's own reference does not depend on its size, so only the children need placing.
  relayoutChildren();
}

void RectTransform::setSize(vec2 size) { setSizeDelta(size - parentRect().size() * (anchorMax_ - anchorMin_)); }

std::array<vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Transform& t = transform();
  return {t.transformPoint(vec3(r.x, r.y, 0)), t.transformPoint(vec3(r.x, r.yMax(), 0)),
          t.transformPoint(vec3(r.xMax(), r.yMax(), 0)), t.transformPoint(vec3(r.xMax(), r.y, 0))};
}

vec3 RectTransform::worldCenter() const { return transform().transformPoint(vec3(rect().center(), 0)); }

void RectTransform::layout() {
  if (ownRootCanvas()) return;  // the canvas places its own root
  layoutIn(parentRect());
}

void RectTransform::layoutIn(const Rect& pr) {
  const vec2 ref = anchorReferenceIn(pr);
  // First layout under this parent: the position is accepted as it is and only its reference is
  // recorded, giving later passes something to measure from.
  if (!placedUnderCurrentParent()) {
    placed_ = true;
    placedParent_ = parentHandle();
    placedReference_ = ref;
    return;
  }
  if (ref == placedReference_) return;
  Transform& t = transform();
  t.setLocalPosition(t.localPosition + vec3(ref - placedReference_, 0.0f));
  placedReference_ = ref;
}

void RectTransform::relayoutChildren() {
  // The descent stops at a child without a RectTransform, since parentRect() gives the elements
  // below it an empty rectangle whatever the size here.
  for (Transform* c : transform().children())
    if (RectTransform* rt = c->gameObject().findComponent<RectTransform>()) rt->layoutSubtree();
}

void RectTransform::layoutSubtree() {
  layout();
  relayoutChildren();
}

void RectTransform::remapRefs(const RefRemap& m) {
  // A copied tree's elements were placed under the original parents; their copies are
  // placed under the copied parents.
  if (Object* o = m.find(placedParent_)) placedParent_ = o->handle();
}

}  // namespace eng
