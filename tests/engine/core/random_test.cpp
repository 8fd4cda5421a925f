#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"

// A float draw covers its whole range, both ends included: the first and the last of its
// evenly spaced values are the ends themselves, and no draw falls outside them.
TEST(RandomRange, AFloatDrawReachesBothEndsAndNothingBeyond) {
  struct Case {
    float min, max;
  };
  for (const Case c : {Case{0.98f, 1.0f}, Case{-0.08f, -0.06f}, Case{0, 360}, Case{-3.5f, 1e6f}}) {
    SCOPED_TRACE(c.max);
    EXPECT_EQ(eng::Random::step(c.min, c.max, 0), c.min);
    EXPECT_EQ(eng::Random::step(c.min, c.max, eng::Random::kSteps), c.max);
    EXPECT_NEAR(eng::Random::step(c.min, c.max, eng::Random::kSteps / 2), (c.min + c.max) / 2, (c.max - c.min) * 1e-6f);
    eng::Random r(7);
    float lo = c.max, hi = c.min;
    for (int i = 0; i < 20000; ++i) {
      const float v = r.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_LT(lo - c.min, (c.max - c.min) * 0.001f) << "the draws spread over the whole range";
    EXPECT_LT(c.max - hi, (c.max - c.min) * 0.001f);
  }
}
