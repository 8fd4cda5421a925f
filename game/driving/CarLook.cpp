#include "game/driving/CarLook.h"

#include "engine/platform/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"

namespace rt {

void CarLook::Describe(eng::ScriptTypeBuilder<CarLook>& t) {
  t.field("fromPreference", &CarLook::fromPreference);
  t.field("looks", &CarLook::looks);
  t.field("bodies", &CarLook::bodies);
}

// The assembled car is read as the assembly shows it (Load): any number but 0 is car 1.
int CarLook::chosen() {
  const int car = fromPreference ? (world().prefs().GetInt(keys::SelectedCar) != 0 ? 1 : 0)
                                 : GameManager::Instance().CarChoosed;
  return car >= 0 && car < looks.count() ? car : 0;
}

// In Awake, so that the cars are drawn in their look from the scene's first picture on.
void CarLook::Awake() {
  if (looks.empty()) return;
  const eng::SpriteRef& look = looks[chosen()];
  for (const eng::Ref<eng::GameObject>& body : bodies) {
    if (!body) continue;
    if (eng::SpriteRenderer* sprite = body->findComponent<eng::SpriteRenderer>()) sprite->sprite = look;
  }
}

}  // namespace rt
