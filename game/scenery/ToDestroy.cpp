/*
 * Schedules its own object's removal once, when the script starts.
 */
#include "game/scenery/ToDestroy.h"

namespace rt {

void ToDestroy::Start() { world().destroy(gameObject(), kLifetime); }

}  // namespace rt
