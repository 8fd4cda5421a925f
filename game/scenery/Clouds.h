#pragma once
// On a particle system that draws clouds: picks one of the cloud sprites at random as the
// first sprite of the system's texture sheet, once, at start. Each cloud is drawn with the
// sheet entry it was born with, so the pick is never made again: a new pick every frame
// would redraw every cloud with another picture (a flicker).
#include "engine/world/world.h"
#include "engine/render/sprite.h"

namespace rt {

class Clouds : public eng::Script {
  RT_SCRIPT(Clouds)
 public:
  eng::List<eng::SpriteRef> cloud;  // the cloud pictures to choose from

  void Start() override;

  static void Describe(eng::ScriptTypeBuilder<Clouds>& t);
};

}  // namespace rt
