/*
 * Shows a slot locked or unlocked from one stored number, and writes that number the first time so
 * the next start takes the other branch.
 */
#include "game/menus/pickers/CheckUnlock.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tweens.h"

namespace rt {

namespace {
constexpr float kWobbleDegrees = 0.5f;
constexpr float kWobbleTime = 0.5f;
}  // namespace

void CheckUnlock::Describe(eng::ScriptTypeBuilder<CheckUnlock>& t) {
  t.field("select", &CheckUnlock::select);
  t.field("name", &CheckUnlock::name);
}

void CheckUnlock::Start() {
  name = gameObject().name;
  eng::Prefs& prefs = world().prefs();
  eng::Transform& slot = transform();
  // With two slots of one name, the first to start finds 0 and writes 1, so the second already
  // shows unlocked in the same visit.
  if (prefs.GetInt(name) == 1) {
    eng::Transform* parent = slot.parent();
    // Checked before any look changes, and only here, since a locked slot does not wobble.
    if (!parent) throw eng::MissingReference("CheckUnlock: the slot " + name + " has no parent to wobble");
    eng::DORotate(*parent, {0, 0, kWobbleDegrees}, kWobbleTime).SetLoops(-1, eng::LoopType::Yoyo);
    slot.child(0).gameObject().SetActive(true);
    slot.child(1).gameObject().SetActive(false);
    select->gameObject().SetActive(true);
  } else {
    slot.child(0).gameObject().SetActive(false);
    slot.child(1).gameObject().SetActive(true);
    select->gameObject().SetActive(false);
    prefs.SetInt(name, 1);
  }
}

}  // namespace rt
