#pragma once
// The game's script registry: every script class that scene files may name.
#include "engine/assets/script_registry.h"

namespace rt {

// Filled on first use, then never changed.
const eng::ScriptRegistry& scriptRegistry();

}  // namespace rt
