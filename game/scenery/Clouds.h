#pragma once
// On a particle system that draws clouds: picks one of the cloud sprites at random as the
// first sprite of the system's texture sheet, at start and again every frame.
#include "engine/core/world.h"
#include "engine/render/sprite.h"

namespace rt {

class Clouds : public eng::Script {
  RT_SCRIPT(Clouds)
 public:
  eng::List<eng::SpriteRef> cloud;  // the cloud pictures to choose from

  void Start() override;
  void Update() override;

  static void Describe(eng::ScriptTypeBuilder<Clouds>& t);

 private:
  void pickCloud();
};

}  // namespace rt
