#pragma once
// Shared pieces of the tween tests: a headless world stepped in exact binary fractions of
// a second, and small components with the properties tweens look for.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/world/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

namespace rt::test {

// A component with a public colour, like sprites, UI images and texts.
struct Tinted : eng::ComponentOf<Tinted> {
  eng::Color color = eng::Color::white();
};

// A component with an orthographic size, like the camera.
struct Lens : eng::ComponentOf<Lens> {
  float orthographicSize = 5;
};

// An object's local x.
inline float x(const eng::GameObject& o) { return o.transform.localPosition.x; }

inline ::testing::AssertionResult Near(const eng::vec3& got, const eng::vec3& want, float tol = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(got - want), eng::vec3(tol)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                       << want.x << ", " << want.y << ", " << want.z << ")";
}

class TweenTest : public ::testing::Test {
 protected:
  // 1/16 s: sums of it are exact, so loop boundaries fall on frames.
  static constexpr float kDt = 0.0625f;

  eng::World& world() { return tw_.world(); }
  eng::TweenManager& tweens() { return world().tweens(); }
  eng::GameObject& make(const char* name, eng::vec3 pos = eng::vec3(0.0f), eng::GameObject* parent = nullptr) {
    eng::GameObject& o = world().createObject(name, parent);
    o.transform.setLocalPosition(pos);
    return o;
  }
  // Runs whole frames of kDt covering `seconds` of game time.
  void run(float seconds) {
    const int n = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < n; ++i) world().frame(kDt);
  }

  TestWorld tw_;
};

}  // namespace rt::test
