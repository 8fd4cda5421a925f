#pragma once
// The back key of a scene (Escape, a phone's back key): each press clicks the first button
// of `buttons` that a finger could press now (active, enabled, interactable), so the key
// does what that button does and nothing a tap could not. A scene lists, in order, the
// buttons that close what is open above the scene (the grown-up check's close, the prompt's
// no, the settings panel's close, a lock card) and last the scene's own way back (its back
// button; on the title, the exit button that opens the exit prompt). With none of them
// pressable the key does nothing.
#include "engine/world/world.h"
#include "engine/render/ui/button.h"

namespace rt {

class BackKey : public eng::Script {
  RT_SCRIPT(BackKey)
 public:
  eng::List<eng::Ref<eng::Button>> buttons;  // in the order they are tried

  void Update() override;
  // Clicks the first pressable button, if any (also for a button or event to call).
  void Back();

  static void Describe(eng::ScriptTypeBuilder<BackKey>& t);
};

}  // namespace rt
