/*
 * Start schedules forSay by the name Describe binds, and forSay plays the clip through the shared
 * SoundManager, which must exist by then.
 */
#include "game/missions/workshop/SpokenLine.h"

#include "game/core/SoundManager.h"

namespace rt {

void SpokenLine::Describe(eng::ScriptTypeBuilder<SpokenLine>& t) {
  t.field("line", &SpokenLine::line);
  t.field("delay", &SpokenLine::delay);
  t.method("forSay", &SpokenLine::forSay);
}

void SpokenLine::Start() { Invoke("forSay", delay); }

void SpokenLine::forSay() {
  SoundManager& sm = *SoundManager::instance;
  sm.PlayEffect2(line);
}

}  // namespace rt
