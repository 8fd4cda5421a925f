#include "game/missions/firetruck/HintHand.h"

namespace rt {

void HintHand::Describe(eng::ScriptTypeBuilder<HintHand>& t) { t.method("Hide", &HintHand::Hide); }

void HintHand::Hide() { gameObject().SetActive(false); }

}  // namespace rt
