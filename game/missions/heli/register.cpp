// The helicopter missions: the flight, the mission flow on the main camera, and the target
// with the fire and rescue tasks. Their run state lives in the scene and in game state
// (`controlhandle`, `forLoadHeli`), which the core room resets.
#include "game/missions/heli/HeliController.h"
#include "game/missions/heli/HeliMain.h"
#include "game/missions/heli/onHeliCollison.h"
#include "game/room.h"

RT_ROOM(missions_heli){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<HeliController>();
          r.add<HeliMain>();
          r.add<onHeliCollison>();
        },
};
