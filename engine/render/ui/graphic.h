#pragma once
// Graphic: a UI element that draws something in its rectangle (an image or a text) and,
// with raycastTarget, takes the pointer: it receives presses over its rectangle and hides
// whatever lies below it from them.
#include "engine/core/component.h"
#include "engine/render/geometry.h"

namespace eng {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // The element's rectangle (on the same object), or nullptr.
  RectTransform* rectTransform() const;
  // True when this graphic takes the pointer at a world point of its canvas plane (seen
  // along z): active, enabled, a raycast target, and the point inside its rectangle.
  bool Raycast(vec2 worldPoint) const;
};

}  // namespace eng
