#include "game/registry.h"

#include "game/core/BgSoundController.h"
#include "game/core/DontDestroy.h"
#include "game/core/SoundManager.h"
#include "game/menus/Load.h"
#include "game/menus/mainemenu.h"
#include "game/menus/particleControl.h"

namespace rt {

namespace {

// Every game script, one line each (with its header above). GameManager is not a script.
void registerScripts(eng::ScriptRegistry& r) {
  // core
  r.add<SoundManager>();
  r.add<DontDestroy>();
  r.add<BgSoundController>();
  // menus
  r.add<particleControl>();
  r.add<mainemenu>();
  r.add<Load>();
}

}  // namespace

const eng::ScriptRegistry& scriptRegistry() {
  static const eng::ScriptRegistry registry = [] {
    eng::ScriptRegistry r;
    registerScripts(r);
    return r;
  }();
  return registry;
}

}  // namespace rt
