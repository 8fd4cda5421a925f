/*
 * Keeps a number inside a range and mirrors it onto two optional UI elements. Changes to the
 * value, whether from a script, a range setter or the pointer, go through set(), which constrains,
 * compares, stores, redraws and only then notifies. A pointer position is first turned into a
 * fraction of the rectangle's width.
 */
#include "engine/render/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world_core.h"
#include "engine/render/ui/image.h"

namespace eng {

float Slider::constrain(float v) const {
  // Ordering the bounds keeps std::clamp defined while min_ is above max_, as can happen between
  // two range setters.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  const float c = constrain(v);
  // An unchanged value raises no event, so a listener that writes the same value back does not
  // recurse.
  if (c == value_) return;
  value_ = c;
  updateVisuals();
  if (notify) {
    onValueChanged.setOwner(core(), gameObject().name + ".onValueChanged");
    onValueChanged.Invoke(value_);
  }
}

void Slider::setValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
  min_ = v;
  set(value_, true);
  // set() returns early when the value still fits, yet its fraction moves: 5 in 0..10 sits at 0.5,
  // and raising min_ to 5 brings it to 0.
  updateVisuals();
}

void Slider::setMaxValue(float v) {
  max_ = v;
  set(value_, true);
  updateVisuals();
}

void Slider::setWholeNumbers(bool w) {
  whole_ = w;
  set(value_, true);
}

float Slider::normalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }
void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

void Slider::setValueFromPoint(vec2 p) {
  const RectTransform* rt = gameObject().findComponent<RectTransform>();
  if (!rt) return;
  vec2 local;
  if (!worldToLocal2D(transform().localToWorld(), p, local)) return;
  const Rect r = rt->rect();
  if (r.width <= 0) return;
  // With width 200 and r.x at -100, local x 50 gives 150 / 200 = 0.75.
  setNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::updateVisuals() {
  const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
  if (RectTransform* f = fillRect.get()) {
    Image* cut = f->gameObject().findComponent<Image>();
    if (cut && cut->type == Image::Type::Filled)
      cut->setFillAmount(t);
    else
      f->setAnchors({0, f->anchorMin().y}, {t, f->anchorMax().y});
  }
  if (RectTransform* h = handleRect.get()) h->setAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
}

void Slider::remapRefs(const RefRemap& m) {
  Selectable::remapRefs(m);
  onValueChanged.remapRefs(m);
  remapRef(fillRect, m);
  remapRef(handleRect, m);
}

}  // namespace eng
