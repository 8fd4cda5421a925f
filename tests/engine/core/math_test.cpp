/*
 * These tests pin moveTowards and smoothDamp to exact results at the edges and to bounds in
 * between. smoothDamp updates the velocity it is given, so a caller must pass the same variable at
 * every step of one motion.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::vec3;

namespace {

void expectVecNear(vec3 a, vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(MoveTowards, StepsByTheDistanceOrLandsOnTheTarget) {
  struct Case {
    vec3 from, to;
    float maxDistance;
    vec3 expected;
  };
  // In the diagonal case the distance is 5, so a step of 2.5 goes halfway, to (1.5, 2, 0). When
  // start and target coincide there is no direction to normalise.
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 1, {1, 0, 0}},
      {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},   // along the diagonal
      {{0, 0, 0}, {0.5f, 0, 0}, 1, {0.5f, 0, 0}},   // close enough: exactly there
      {{2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},         // already there
      {{0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0}},        // no time, no move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.maxDistance);
    expectVecNear(eng::moveTowards(c.from, c.to, c.maxDistance), c.expected, 1e-6f);
  }
}

TEST(SmoothDamp, WithNoSmoothingTimeLandsOnTheTargetInOneStep) {
  vec3 velocity{4, -2, 1};
  const vec3 target{12.5f, -3.25f, 7};
  // The starting velocity is not zero, to show that landing clears it and nothing carries over
  // into later steps.
  EXPECT_EQ(eng::smoothDamp(vec3(0, 1, -10), target, velocity, 0, 1.0f / 60), target);
  EXPECT_EQ(velocity, vec3(0.0f));

  float v = 3;
  EXPECT_EQ(eng::smoothDamp(1.0f, -8.5f, v, 0, 0.02f), -8.5f);
  EXPECT_EQ(v, 0.0f);
}

TEST(SmoothDamp, AStepOfNoTimeLeavesTheValueWhereItIs) {
  vec3 velocity{0.0f};
  // Smoothing time and step are both zero here, and the rule that no time means no move wins over
  // landing on the target.
  EXPECT_EQ(eng::smoothDamp(vec3(1, 2, 3), vec3(9, 9, 9), velocity, 0, 0), vec3(1, 2, 3));
  float v = 0;
  EXPECT_EQ(eng::smoothDamp(1.0f, 9.0f, v, 0.3f, 0), 1.0f);
}

TEST(SmoothDamp, ClosesTheGapSteadilyWithoutOvershooting) {
  struct Case {
    float smoothTime, dt;
  };
  // The third case takes steps twice as long as its smoothing time.
  const Case cases[] = {{0.3f, 1.0f / 60}, {0.3f, 0.1f}, {0.05f, 0.1f}, {1.0f, 0.02f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "smooth time " << c.smoothTime << ", step " << c.dt);
    const vec3 target{10, -5, 0};
    vec3 p{0.0f}, velocity{0.0f};
    float gap = glm::length(target - p);
    float fv = 0, f = 0;
    for (float t = 0; t < 10 * c.smoothTime; t += c.dt) {
      p = eng::smoothDamp(p, target, velocity, c.smoothTime, c.dt);
      const float newGap = glm::length(target - p);
      ASSERT_LE(newGap, gap + 1e-5f) << "moved away at t " << t;
      // The motion starts at the origin, so this product turns negative once the target is passed:
      // at (12, -6, 0) it is (-2)(10) + (1)(-5) = -25.
      ASSERT_GE(glm::dot(target - p, target), -1e-4f) << "passed the target at t " << t;
      gap = newGap;
      f = eng::smoothDamp(f, 10.0f, fv, c.smoothTime, c.dt);
      ASSERT_LE(f, 10.0f);
    }
    EXPECT_LT(gap, 0.01f);
    EXPECT_NEAR(f, 10.0f, 0.01f);
  }
  // About half the gap is closed after half the smoothing time.
  vec3 p{0.0f}, velocity{0.0f};
  for (int i = 0; i < 15; ++i) p = eng::smoothDamp(p, vec3(10, 0, 0), velocity, 0.3f, 0.01f);
  EXPECT_GT(p.x, 2.0f);
  EXPECT_LT(p.x, 6.0f);
}

TEST(SmoothDamp, MaxSpeedCapsHowFastItCloses) {
  vec3 p{0.0f}, velocity{0.0f};
  const float maxSpeed = 2;
  // Fifty steps of 0.02 s make one second, so at speed 2 the value can reach 2 at most, far from
  // the target of 100.
  for (int i = 0; i < 50; ++i) p = eng::smoothDamp(p, vec3(100, 0, 0), velocity, 0.2f, 0.02f, maxSpeed);
  EXPECT_GT(p.x, 1.0f);
  EXPECT_LE(p.x, maxSpeed * 1.0f + 1e-4f);  // one second at most at the top speed
}
