/*
 * Runs a hand hint as a coroutine that waits, glides the hand to its target and puts it away,
 * round after round. Start records the resting point that OnDisable, indi and the cycle later hand
 * to the hint functions. Setting `still` ends the rounds at the close of the next wait.
 */
#include "game/core/Indications.h"

#include "game/core/TutorialHand.h"

namespace rt {

void Indications::Describe(eng::ScriptTypeBuilder<Indications>& t) {
  t.field("Indication", &Indications::Indication);
  t.field("still", &Indications::still);
  t.field("targets", &Indications::targets);
  t.field("pos", &Indications::pos);
  t.method("indi", &Indications::indi);
}

void Indications::Start() {
  const eng::vec3 at = Indication->transform.position();
  pos = {at.x, at.y};
  StartCoroutine(cycle());
}

void Indications::OnDisable() {
  eng::GameObject* hand = Indication.get();
  if (!hand || !hand->activeSelf() || !hasAwoken()) return;
  hint::putAway(*hand, pos, hint::Frame::Local);
}

void Indications::indi() {
  // Ends the running cycle first, or two would drive the same hand.
  StopAllCoroutines();
  hint::place(*Indication, pos, hint::Frame::Local);
  StartCoroutine(cycle());
}

eng::Routine Indications::cycle() {
  for (;;) {
    print("waiting");
    co_await eng::WaitForSeconds(hint::kWait);
    print("doing");
    if (still) {
      Indication->SetActive(false);
      co_return;
    }
    hint::glide(*Indication, targets->transform.position());
    co_await eng::WaitForSeconds(hint::kShow);
    if (Indication->activeSelf()) hint::putAway(*Indication, pos, hint::Frame::Local);
  }
}

}  // namespace rt
