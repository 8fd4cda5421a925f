#pragma once
#include "game/core/PersistentSingleton.h"

namespace rt {

// Keeps the background-music object alive across scene loads; a later copy removes itself.
class BgSoundController : public PersistentSingleton<BgSoundController> {
  RT_SCRIPT(BgSoundController)
};

}  // namespace rt
