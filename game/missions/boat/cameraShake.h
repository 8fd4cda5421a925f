#pragma once
// The main camera's shake: for a while, each frame puts the camera at a small random offset
// (each axis -amount or 0) and keeps its z. The camera stays where the last frame put it.
#include "engine/world/world.h"

namespace rt {

class cameraShake : public eng::Script {
  RT_SCRIPT(cameraShake)
 public:
  // Starts a shake of `duration` seconds; a shake already under way keeps running too.
  void Shake(float duration, float amount);

  static void Describe(eng::ScriptTypeBuilder<cameraShake>& t);

 private:
  eng::Routine shaking(float duration, float amount);
};

}  // namespace rt
