// The workshop: the drag-to-place items of the car wash and the assembly, the workshop games'
// way back and their spoken lines.
#include "game/missions/workshop/GameManagerNew.h"
#include "game/missions/workshop/MoveThings.h"
#include "game/missions/workshop/MoveThingsNew.h"
#include "game/missions/workshop/SpokenLine.h"
#include "game/missions/workshop/WorkshopExit.h"
#include "game/missions/workshop/waterCol.h"
#include "game/room.h"

RT_ROOM(missions_workshop){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<MoveThingsNew>();
          r.add<GameManagerNew>();
          r.add<waterCol>();
          r.add<MoveThings>();
          r.add<WorkshopExit>();
          r.add<SpokenLine>();
        },
    .newLaunch = [] { GameManagerNew::instance.reset(); },
};
