/*
 * Runs rounds of wait, glide and put-away over a list of targets, looking up the entry at `index`
 * anew in each round. Start publishes the script through `instance` and records the rest that the
 * later resets use. Changes to `index`, `targets` or `still` made during a wait count in the glide
 * that follows it.
 */
#include "game/core/IndicationsGrid.h"

#include "game/core/TutorialHand.h"

namespace rt {

void IndicationsGrid::Describe(eng::ScriptTypeBuilder<IndicationsGrid>& t) {
  t.field("index", &IndicationsGrid::index);
  t.field("Indication", &IndicationsGrid::Indication);
  t.field("still", &IndicationsGrid::still);
  t.field("targets", &IndicationsGrid::targets);
  t.field("pos", &IndicationsGrid::pos);
  t.method("indi", &IndicationsGrid::indi);
}

void IndicationsGrid::Start() {
  instance = eng::Ref<IndicationsGrid>(this);
  const eng::vec3 at = Indication->transform.position();
  pos = {at.x, at.y};
  StartCoroutine(cycle());
}

void IndicationsGrid::OnDisable() {
  eng::GameObject* hand = Indication.get();
  if (!hand || !hand->activeSelf() || !hasAwoken()) return;
  hint::putAway(*hand, pos, hint::Frame::World);
}

void IndicationsGrid::indi() {
  StopAllCoroutines();
  hint::place(*Indication, pos, hint::Frame::World);
  if (!targets.empty()) StartCoroutine(cycle());
}

eng::Routine IndicationsGrid::cycle() {
  for (;;) {
    print("waiting");
    co_await eng::WaitForSeconds(hint::kWait);
    print("doing");
    // Tested after the wait because the list may have shrunk meanwhile; past this point entry 0
    // exists.
    if (still || targets.empty()) {
      Indication->SetActive(false);
      co_return;
    }
    hint::glide(*Indication, targets[index]->transform.position());
    co_await eng::WaitForSeconds(hint::kShow);
    if (Indication->activeSelf()) hint::putAway(*Indication, pos, hint::Frame::World);
  }
}

}  // namespace rt
