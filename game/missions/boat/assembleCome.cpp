/*
 * Keeps the tray in step with the sorting queue. Start() lays the first pieces on the slots; from
 * then on placing() does the work for one sorted piece at a time: it counts, checks for an ending,
 * then closes the gap. Two counts run side by side, each with its own ending: collid on trash
 * leads to forLoadScene(), while counter reaching target leads through OnCompletion() to
 * LoadScene(), which only stops the tweens.
 */
#include "game/missions/boat/assembleCome.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/core/GameManager.h"
#include "game/core/MissionExit.h"
#include "game/core/PrefKeys.h"
#include "game/core/Scenes.h"
#include "game/core/SoundManager.h"
#include "game/missions/boat/trashDrags.h"

namespace rt {

namespace {
constexpr float kCloseUpSeconds = 0.25f;
}

void assembleCome::Describe(eng::ScriptTypeBuilder<assembleCome>& t) {
  t.field("current", &assembleCome::current);
  t.field("items", &assembleCome::items);
  t.field("positions", &assembleCome::positions);
  t.field("counter", &assembleCome::counter);
  t.field("target", &assembleCome::target);
  t.field("trash", &assembleCome::trash);
  t.field("levelEnd", &assembleCome::levelEnd);
  t.field("hand", &assembleCome::hand);
  t.method("placing", &assembleCome::placing);
  t.method("forBack", &assembleCome::forBack);
  t.method("forLoadScene", &assembleCome::forLoadScene);
  t.method("OnCompletion", &assembleCome::OnCompletion);
  t.method("LoadScene", &assembleCome::LoadScene);
}

void assembleCome::Start() {
  GameManager::Instance().loading = scene::VehicleSelection.index;
  // The smallest bound wins, so 4 pieces on 6 slots place 4 and no index runs past either list.
  const int n = std::min({kSlots, items.count(), positions.count()});
  for (int k = 0; k < n; ++k) items[k]->transform.setPosition(positions[k]->transform.position());
  if (current >= 0 && current < items.count()) items[current]->SetActive(true);
  if (world().prefs().GetInt(keys::firstassem) != 1) world().prefs().SetInt(keys::firstassem, 1);
}

void assembleCome::placing(int index) {
  ++counter;
  trash->forCount();
  if (trash->collid == kAllSorted) {
    world().prefs().SetInt(keys::HeliUnlock, 1);
    SoundManager& sm = *SoundManager::instance;
    sm.PlayEffect2(sm.yay);
    sm.PlayEffect3(sm.confetWin);
    if (hand) hand->SetActive(false);
    for (eng::Ref<eng::ParticleSystem>& ps : levelEnd)
      if (ps) ps->Play();
    Invoke("forLoadScene", 3);
  }
  if (counter >= target) {
    Invoke("OnCompletion", 1.5f);
    return;
  }
  if (index < 0 || index >= items.count()) return;
  items.erase(items.begin() + index);
  // The erase has already shifted the queue, so k names both a piece and its new slot. With 16
  // pieces, target 16, 6 slots and the first piece sorted from index 2, end is min(6, 15, 15, 6) =
  // 6: pieces 2 to 5 glide, and the one now at 5 was at 6.
  const int end = std::min({kSlots, target - counter, items.count(), positions.count()});
  for (int k = index; k < end; ++k) {
    // A waiting piece comes out into the tray.
    items[k]->SetActive(true);
    const eng::vec3 slot = positions[k]->transform.position();
    if (eng::Ref<trashDrags> d = items[k]->GetComponent<trashDrags>())
      d->glideTo(slot, kCloseUpSeconds);
  }
  // Runs to the end of the queue, hidden pieces included, so that a stored index still matches its
  // piece's place in items.
  for (int k = index; k < items.count(); ++k)
    if (eng::Ref<trashDrags> d = items[k]->GetComponent<trashDrags>()) --d->index;
}

void assembleCome::forLoadScene() {
  world().tweens().killAll();
  world().loadScene(scene::Loading.index);
}

void assembleCome::OnCompletion() { Invoke("LoadScene", 2); }

void assembleCome::LoadScene() { world().tweens().killAll(); }

void assembleCome::forBack() { leaveForMissionSelection(world()); }

}  // namespace rt
