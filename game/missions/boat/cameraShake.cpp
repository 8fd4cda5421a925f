/*
 * Shakes its object by rewriting the local position once per frame until the summed frame times
 * reach the duration.
 */
#include "game/missions/boat/cameraShake.h"

namespace rt {

void cameraShake::Describe(eng::ScriptTypeBuilder<cameraShake>&) {}

void cameraShake::Shake(float duration, float amount) { StartCoroutine(shaking(duration, amount)); }

eng::Routine cameraShake::shaking(float duration, float amount) {
  const float z = transform().localPosition.z;
  float elapsed = 0;
  while (elapsed < duration) {
    // The whole-number range leaves out its upper end: with amount 0.2, an axis gets -0.2 or 0.
    const float a = static_cast<float>(world().random().range(-1, 1));
    const float b = static_cast<float>(world().random().range(-1, 1));
    transform().setLocalPosition({a * amount, b * amount, z});
    elapsed += time().deltaTime();
    co_await eng::NextFrame();
  }
}

}  // namespace rt
