/*
 * Puts its sky into the world's render settings and activates the listed objects at each enabling,
 * passing over empty references.
 */
#include "game/scenery/TimeOfDay.h"

#include "engine/render/render_settings.h"

namespace rt {

void TimeOfDay::Describe(eng::ScriptTypeBuilder<TimeOfDay>& t) {
  t.field("sky", &TimeOfDay::sky);
  t.field("show", &TimeOfDay::show);
}

void TimeOfDay::OnEnable() {
  world().renderSettings().skybox = sky;
  for (const eng::Ref<eng::GameObject>& o : show)
    if (o) o->SetActive(true);
}

}  // namespace rt
