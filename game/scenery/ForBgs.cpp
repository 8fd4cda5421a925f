/*
 * Activates a background set and one of its variants, counting its calls in the shared
 * GameManager.
 */
#include "game/scenery/ForBgs.h"

#include "game/core/GameManager.h"

namespace rt {

void ForBgs::Describe(eng::ScriptTypeBuilder<ForBgs>& t) {
  t.field("Bgs", &ForBgs::Bgs);
  t.field("Rain", &ForBgs::Rain);
  t.field("FullBg", &ForBgs::FullBg);
  t.method("ForBackgrounds", &ForBgs::ForBackgrounds);
}

void ForBgs::ForBackgrounds() {
  GameManager& gm = GameManager::Instance();
  eng::GameObject& set = *Bgs[gm.BG];
  set.SetActive(true);
  gm.ForRain++;
  // Counted before the test: from 0, calls 3, 6 and 9 bring rain.
  if (gm.ForRain % 3 == 0) Rain->SetActive(true);
  set.transform.child(world().random().range(0, 2)).gameObject().SetActive(true);
}

}  // namespace rt
