#include "game/core/IndicationsGrid.h"

#include "engine/tween/tweens.h"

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
  eng::DOKill(hand->transform);
  hand->transform.setPosition({pos.x, pos.y, 0});
  hand->SetActive(false);
}

void IndicationsGrid::indi() {
  StopAllCoroutines();
  Indication->transform.setPosition({pos.x, pos.y, 0});
  if (!targets.empty()) StartCoroutine(cycle());
}

eng::Routine IndicationsGrid::cycle() {
  for (;;) {
    print("waiting");
    co_await eng::WaitForSeconds(kWait);
    print("doing");
    if (still || targets.empty()) {
      Indication->SetActive(false);
      co_return;
    }
    // The end point is where the target is now; a target that moves later is not followed.
    eng::DOMove(Indication->transform, targets[index]->transform.position(), kGlide)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
    Indication->SetActive(true);
    co_await eng::WaitForSeconds(kShow);
    if (Indication->activeSelf()) {
      eng::DOKill(Indication->transform);
      Indication->transform.setPosition({pos.x, pos.y, 0});
      Indication->SetActive(false);
    }
  }
}

}  // namespace rt
