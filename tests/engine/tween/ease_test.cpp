// Every curve against values worked out from the textbook formulas, and lookup by name.
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using eng::Ease;

// Checks the easing functions row by row: a table holds each curve's name and its progress at
// three inner points, and a parameterized fixture feeds every row to two tests, one for the values
// and one for the lookup in both directions. A separate test compares the table's length with the
// engine's curve count, so the row-driven tests cannot silently skip a newly counted curve.
struct EaseCase {
  Ease ease;
  const char* name;
  float quarter, half, threeQuarters;  // progress at t = 0.25, 0.5, 0.75
};

// Worked out in double precision from the standard curve definitions.
constexpr EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", 0.2500000f, 0.5000000f, 0.7500000f},
    {Ease::InQuad, "InQuad", 0.0625000f, 0.2500000f, 0.5625000f},
    {Ease::OutQuad, "OutQuad", 0.4375000f, 0.7500000f, 0.9375000f},
    {Ease::InOutQuad, "InOutQuad", 0.1250000f, 0.5000000f, 0.8750000f},
    {Ease::InCubic, "InCubic", 0.0156250f, 0.1250000f, 0.4218750f},
    {Ease::OutCubic, "OutCubic", 0.5781250f, 0.8750000f, 0.9843750f},
    {Ease::InOutCubic, "InOutCubic", 0.0625000f, 0.5000000f, 0.9375000f},
    {Ease::InQuart, "InQuart", 0.0039062f, 0.0625000f, 0.3164062f},
    {Ease::OutQuart, "OutQuart", 0.6835938f, 0.9375000f, 0.9960938f},
    {Ease::InOutQuart, "InOutQuart", 0.0312500f, 0.5000000f, 0.9687500f},
    {Ease::InQuint, "InQuint", 0.0009766f, 0.0312500f, 0.2373047f},
    {Ease::OutQuint, "OutQuint", 0.7626953f, 0.9687500f, 0.9990234f},
    {Ease::InOutQuint, "InOutQuint", 0.0156250f, 0.5000000f, 0.9843750f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5000000f, 0.8535534f},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.0312500f, 0.1767767f},
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.9687500f, 0.9944757f},
    {Ease::InOutExpo, "InOutExpo", 0.0156250f, 0.5000000f, 0.9843750f},
    {Ease::InCirc, "InCirc", 0.0317542f, 0.1339746f, 0.3385622f},
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f, 0.9682458f},
    {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5000000f, 0.9330127f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5000000f, 1.0996818f},
    {Ease::InElastic, "InElastic", -0.0055243f, -0.0156250f, 0.0883883f},
    {Ease::OutElastic, "OutElastic", 0.9116117f, 1.0156250f, 1.0055243f},
    {Ease::InOutElastic, "InOutElastic", 0.0119694f, 0.5000000f, 0.9880306f},
    {Ease::InBounce, "InBounce", 0.0273438f, 0.2343750f, 0.5273438f},
    {Ease::OutBounce, "OutBounce", 0.4726562f, 0.7656250f, 0.9726562f},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5000000f, 0.8828125f},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EaseCase; without it a failing row would be printed as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, MatchesItsFormulaAndIsExactAtTheEnds) {
  const EaseCase& c = GetParam();
  // The ends are compared exactly because a bare formula can miss them: InExpo as 2^(10(t - 1))
  // gives about 0.00098 at t = 0, not 0.
  EXPECT_EQ(eng::ease(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(eng::ease(c.ease, 1.0f), 1.0f);
  // The tolerance covers float arithmetic and the table's seven decimals: InQuart at 0.25 is
  // 0.00390625 but is stored as 0.0039062.
  EXPECT_NEAR(eng::ease(c.ease, 0.25f), c.quarter, 2e-6f);
  EXPECT_NEAR(eng::ease(c.ease, 0.5f), c.half, 2e-6f);
  EXPECT_NEAR(eng::ease(c.ease, 0.75f), c.threeQuarters, 2e-6f);
  // Outside 0..1 the curve holds its ends (time before the start or after the end).
  EXPECT_EQ(eng::ease(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(eng::ease(c.ease, 1.5f), 1.0f);
}

TEST_P(EaseCurve, IsFoundByItsName) {
  const EaseCase& c = GetParam();
  // An empty optional never equals a curve, so an unknown name fails here and ends the test before
  // the reverse lookup.
  ASSERT_EQ(eng::easeFromName(c.name), c.ease);
  EXPECT_EQ(eng::easeName(c.ease), c.name);
}

// The row's name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseCurve, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTable, CoversEveryCurveAndRejectsUnknownNames) {
  EXPECT_EQ(std::size(kEaseCases), static_cast<size_t>(eng::kEaseCount));
  EXPECT_EQ(eng::kDefaultEase, Ease::OutQuad);
  // Only a whole, exact match may succeed: these include a wrong first letter case, a valid name
  // with more behind it, a bare prefix and a trailing space.
  for (const char* bad : {"", "outQuad", "OutQuadratic", "InOut", "Linear "})
    EXPECT_FALSE(eng::easeFromName(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
