// Menus and navigation: the title, vehicle and mission selection, the loading scene, the
// settings panel and the prompts.
#include "game/menus/BackKey.h"
#include "game/menus/GrownUpCheck.h"
#include "game/menus/Load.h"
#include "game/menus/LoadNew.h"
#include "game/menus/LockCard.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/SettingPopup.h"
#include "game/menus/mainemenu.h"
#include "game/menus/modeSelectio.h"
#include "game/menus/particleControl.h"
#include "game/menus/vehicleSelection.h"
#include "game/room.h"

RT_ROOM(menus){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<particleControl>();
          r.add<mainemenu>();
          r.add<Load>();
          r.add<vehicleSelection>();
          r.add<modeSelectio>();
          r.add<LoadNew>();
          r.add<SettingPopup>();
          r.add<PopUpManager>();
          r.add<GrownUpCheck>();
          r.add<BackKey>();
          r.add<LockCard>();
        },
    .newLaunch = [] { PopUpManager::instance.reset(); },
};
