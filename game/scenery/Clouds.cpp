#include "game/scenery/Clouds.h"

#include "engine/fx/particle_system.h"

namespace rt {

void Clouds::Describe(eng::ScriptTypeBuilder<Clouds>& t) { t.field("cloud", &Clouds::cloud); }

void Clouds::Start() {
  eng::ParticleSystem& ps = *gameObject().GetComponent<eng::ParticleSystem>();
  // An empty list throws here, which the engine logs; the sheet keeps what it had.
  const eng::SpriteRef& s = cloud[world().random().range(0, cloud.count())];
  ps.textureSheet.setSprite(0, s);
}

}  // namespace rt
