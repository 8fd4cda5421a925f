#pragma once
// A button. onClick fires when a press is released over the same button while it is
// interactable. onPress fires when an interactable button is pressed, and onRelease when
// that press ends (hold-to-drive controls): every onPress gets its onRelease, even if the
// button stopped being interactable meanwhile, so a held control never sticks. A button
// whose object is deactivated or destroyed while held gets no release.
#include "engine/render/ui/event.h"
#include "engine/render/ui/selectable.h"

namespace eng {

class Button : public ComponentOf<Button, Selectable> {
 public:
  Event onClick;
  Event onPress;
  Event onRelease;

  void remapRefs(const RefRemap& m) override;

  // --- raised by pointer dispatch; each does nothing unless the button is interactable
  void pointerDown();
  void pointerUp();
  void click();

 private:
  void raise(Event& e, const char* name);
};

}  // namespace eng
