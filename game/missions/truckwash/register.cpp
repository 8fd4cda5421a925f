// The workshop's truck wash: the wash sequence, its spots, the foam spray's hits and the
// two tools, with the wash's spoken lines and its way out.
#include "game/missions/truckwash/FuelDrag.h"
#include "game/missions/truckwash/TempPartiCol.h"
#include "game/missions/truckwash/WashExit.h"
#include "game/missions/truckwash/WashVoice.h"
#include "game/missions/truckwash/Washcol.h"
#include "game/missions/truckwash/Washing.h"
#include "game/room.h"

RT_ROOM(missions_truckwash){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<Washing>();
          r.add<Washcol>();
          r.add<TempPartiCol>();
          r.add<FuelDrag>();
          r.add<WashVoice>();
          r.add<WashExit>();
        },
};
