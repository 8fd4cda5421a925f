#pragma once
// A slider: a value between minValue and maxValue (whole numbers when asked). Pressing or
// dragging over its rectangle sets the value along its width, left = minValue. Every change
// of the value raises onValueChanged with the new value; SetValueWithoutNotify does not.
// Changing the range clamps the value into it.
//
// fillRect and handleRect, when set, follow the value: the fill's right anchor and the
// handle's anchors move to the value's fraction of the range. A fill whose Image is Filled
// keeps its rectangle and shows the value's fraction of its picture instead (fillAmount),
// so a picture with rounded ends is cut, never squeezed into a sliver at small values.
#include "engine/render/ui/event.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/selectable.h"

namespace eng {

class Slider : public ComponentOf<Slider, Selectable> {
 public:
  EventFloat onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  void setValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool w);
  // The value's fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  // Pointer dispatch: sets the value from a world point on the slider's canvas plane.
  void setValueFromPoint(vec2 worldPoint);

  void remapRefs(const RefRemap& m) override;

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  void updateVisuals();

  float value_ = 0, min_ = 0, max_ = 1;
  bool whole_ = false;
};

}  // namespace eng
