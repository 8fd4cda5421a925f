/*
 * Turns pointer calls into the button's three events, labelling each with its object and event
 * name just before it is raised.
 */
#include "engine/render/ui/button.h"

#include "engine/core/world_core.h"

namespace eng {

void Button::remapRefs(const RefRemap& m) {
  Selectable::remapRefs(m);
  onClick.remapRefs(m);
  onPress.remapRefs(m);
  onRelease.remapRefs(m);
}

void Button::raise(Event& e, const char* name) {
  e.setOwner(core(), gameObject().name + "." + name);
  e.Invoke();
}

void Button::pointerDown() {
  if (!IsInteractable()) return;
  setPressed(true);
  raise(onPress, "onPress");
}

void Button::pointerUp() {
  // Read before it is cleared, because a release without an accepted press must raise nothing.
  const bool was = isPressed();
  setPressed(false);
  if (was) raise(onRelease, "onRelease");  // pairs with the onPress of this press
}

void Button::click() {
  if (IsInteractable()) raise(onClick, "onClick");
}

}  // namespace eng
