#pragma once
#include "game/core/PersistentSingleton.h"

namespace rt {

// Keeps its scene object alive across scene loads; a later copy removes itself.
class DontDestroy : public PersistentSingleton<DontDestroy> {
  RT_SCRIPT(DontDestroy)
};

}  // namespace rt
