/*
 * Keeps the chosen scene's name from the tap until the delayed call hands it to the picker.
 */
#include "game/menus/pickers/PickerWayOn.h"

namespace rt {

void PickerWayOn::Describe(eng::ScriptTypeBuilder<PickerWayOn>& t) {
  t.field("picker", &PickerWayOn::picker);
  t.field("wait", &PickerWayOn::wait);
  t.method("LoadLevel", &PickerWayOn::LoadLevel);
  t.method("forLoad", &PickerWayOn::forLoad);
}

void PickerWayOn::LoadLevel(const std::string& name) {
  // A filled scene_ blocks later calls; an empty name is ignored and leaves the choice open.
  if (!scene_.empty() || name.empty()) return;
  scene_ = name;
  Invoke("forLoad", wait);
}

void PickerWayOn::forLoad() { picker->LoadLevel(scene_); }

}  // namespace rt
