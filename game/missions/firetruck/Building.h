#pragma once
// One building of the fire-truck mission: its root, shown when the building is chosen, and
// its floors bottom first, each with the group of flames that burn on it. A plain record
// that the mission holds in a list; a scene writes it as
//   {"main": {"ref": "House"}, "Rooms": [{"ref": ...}, ...], "Fire": [{"ref": ...}, ...]}
#include "engine/assets/script_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rt {

struct Building {
  eng::Ref<eng::GameObject> main;
  eng::List<eng::Ref<eng::GameObject>> Rooms;
  eng::List<eng::Ref<eng::GameObject>> Fire;

  // Lets scene files write a Building as an object with exactly these three keys.
  static void registerDecoder(eng::ScriptRegistry& r);
};

}  // namespace rt
