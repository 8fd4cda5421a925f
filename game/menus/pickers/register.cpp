// The workshop's pickers: the hub's mode picker and the driving run's car and level pickers,
// their slots that look new on a first visit, and the screen around them.
#include "game/menus/pickers/CheckUnlock.h"
#include "game/menus/pickers/LevelSelection.h"
#include "game/menus/pickers/PickerScreen.h"
#include "game/menus/pickers/PickerWayOn.h"
#include "game/menus/pickers/SelectionNew.h"
#include "game/menus/pickers/SurprisePresent.h"
#include "game/room.h"

RT_ROOM(menus_pickers){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<SelectionNew>();
          r.add<LevelSelection>();
          r.add<CheckUnlock>();
          r.add<PickerWayOn>();
          r.add<PickerScreen>();
          r.add<SurprisePresent>();
        },
};
