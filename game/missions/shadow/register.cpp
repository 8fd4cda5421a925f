// The workshop's shadow puzzle: the pieces dragged onto their outlines and the scene that
// binds them, celebrates the finished vehicle and leads back to the hub.
#include "game/missions/shadow/ShadowPuzzle.h"
#include "game/missions/shadow/dragassem.h"
#include "game/room.h"

RT_ROOM(missions_shadow){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<dragassem>();
          r.add<ShadowPuzzle>();
        },
};
