#include "game/registry.h"

#include "game/room.h"

namespace rt {

// Every room's scripts (game/room.h); the engine's own scripts (TweenAnimation) are in
// every registry already.
const eng::ScriptRegistry& scriptRegistry() {
  static const eng::ScriptRegistry registry = [] {
    eng::ScriptRegistry r;
    for (const Room* room : allRooms())
      if (room->scripts) room->scripts(r);
    return r;
  }();
  return registry;
}

}  // namespace rt
