#include "game/core/Indications.h"

#include "engine/tween/tweens.h"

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
  eng::DOKill(hand->transform);
  hand->transform.setLocalPosition({pos.x, pos.y, 0});
  hand->SetActive(false);
}

void Indications::indi() {
  StopAllCoroutines();
  Indication->transform.setLocalPosition({pos.x, pos.y, 0});
  StartCoroutine(cycle());
}

eng::Routine Indications::cycle() {
  for (;;) {
    print("waiting");
    co_await eng::WaitForSeconds(kWait);
    print("doing");
    if (still) {
      Indication->SetActive(false);
      co_return;
    }
    // The end point is where the target is now; a target that moves later is not followed.
    eng::DOMove(Indication->transform, targets->transform.position(), kGlide)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
    Indication->SetActive(true);
    co_await eng::WaitForSeconds(kShow);
    if (Indication->activeSelf()) {
      eng::DOKill(Indication->transform);
      Indication->transform.setLocalPosition({pos.x, pos.y, 0});
      Indication->SetActive(false);
    }
  }
}

}  // namespace rt
