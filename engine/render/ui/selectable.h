#pragma once
// Selectable: what buttons and sliders share. A selectable responds to the pointer only
// while it is interactable, enabled and on an active object. The drawer tints its target
// graphic by tint(): normal, pressed while held, disabled when not interactable.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/ui/graphic.h"

namespace eng {

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }
  Color tint() const { return !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor; }

  void remapRefs(const RefRemap& m) override { remapRef(targetGraphic, m); }

  // --- set by pointer dispatch
  void setPressed(bool p) { pressed_ = p; }

 private:
  bool pressed_ = false;
};

}  // namespace eng
