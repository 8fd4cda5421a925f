// The two tweens with a shape of their own: jumps and shakes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "tests/engine/tween/tween_fixture.h"

namespace rt::test {
namespace {

using eng::vec3;

// Positions after every frame of 1/16 s until `seconds` have passed.
std::vector<vec3> track(eng::World& w, const eng::GameObject& o, float seconds, bool local = true) {
  std::vector<vec3> out;
  const int n = static_cast<int>(seconds / 0.0625f + 0.5f);
  for (int i = 0; i < n; ++i) {
    w.frame(0.0625f);
    out.push_back(local ? o.transform.localPosition : o.transform.position());
  }
  return out;
}

TEST_F(TweenTest, JumpReachesItsHopHeightMidHopAndLandsExactlyOnTheEnd) {
  struct Case {
    int jumps;
    float power;
  };
  for (const Case c : {Case{1, 2.0f}, Case{3, 0.5f}, Case{0, 1.0f}}) {  // 0 hops are taken as 1
    SCOPED_TRACE(c.jumps);
    eng::GameObject& o = make("O", {0.1f, 0.3f, 0});
    const vec3 end{4.7f, 1.3f, 0.2f};
    const int hops = std::max(1, c.jumps);
    eng::DOJump(o.transform, end, c.power, c.jumps, 1.5f).SetEase(eng::Ease::Linear);
    const std::vector<vec3> path = track(world(), o, 1.5f, false);
    // 24 frames; the top of hop k is at progress (k + 0.5) / hops, which falls on a frame
    // for 1 and 3 hops.
    for (int k = 0; k < hops; ++k) {
      const float at = (static_cast<float>(k) + 0.5f) / static_cast<float>(hops);
      const auto frame = static_cast<size_t>(std::lround(at * 24) - 1);
      const float line = 0.3f + (1.3f - 0.3f) * at;
      EXPECT_NEAR(path[frame].y, line + c.power, 1e-4f) << "hop " << k;
    }
    float highest = -1e9f;
    for (size_t i = 0; i < path.size(); ++i) {
      const float t = static_cast<float>(i + 1) / 24;
      const float line = 0.3f + (1.3f - 0.3f) * t;
      highest = std::max(highest, path[i].y - line);
      EXPECT_GE(path[i].y, line - 1e-4f);  // hops only go up from the line
      EXPECT_NEAR(path[i].x, 0.1f + (4.7f - 0.1f) * t, 1e-4f);
    }
    EXPECT_NEAR(highest, c.power, 0.02f * c.power);
    EXPECT_EQ(path.back(), end);  // exactly, not nearly
    world().destroy(o);
    world().frame(kDt);
  }
}

TEST_F(TweenTest, LocalJumpWorksInTheParentsSpace) {
  eng::GameObject& p = make("P", {10, 0, 0});
  eng::GameObject& o = make("O", {1, 0, 0}, &p);
  eng::DOLocalJump(o.transform, {3, 0, 0}, 1, 1, 1).SetEase(eng::Ease::Linear);
  run(0.5f);
  EXPECT_TRUE(Near(o.transform.localPosition, {2, 1, 0}));
  run(0.5f);
  EXPECT_EQ(o.transform.localPosition, vec3(3, 0, 0));
  EXPECT_TRUE(Near(o.transform.position(), {13, 0, 0}));
}

struct ShakeCase {
  const char* name;
  vec3 strength;
  int vibrato;
  float randomness;
  bool fadeOut;
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class Shake : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, StaysWithinStrengthAndEndsExactlyOnTheStart) {
  const ShakeCase& c = GetParam();
  const vec3 start{1.3f, -2.1f, 0.5f};
  eng::GameObject& o = make("O", start);
  eng::Tween t = eng::DOShakePosition(o.transform, 2, c.strength, c.vibrato, c.randomness, false, c.fadeOut);
  const std::vector<vec3> path = track(world(), o, 2);
  float furthest = 0, furthestEarly = 0, furthestLate = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const vec3 d = path[i] - start;
    EXPECT_EQ(d.z, 0.0f);  // the shake stays in the x-y plane
    // Inside the ellipse of the strength.
    const float rx = c.strength.x > 0 ? d.x / c.strength.x : 0, ry = c.strength.y > 0 ? d.y / c.strength.y : 0;
    EXPECT_LE(rx * rx + ry * ry, 1 + 1e-4f) << "frame " << i;
    if (c.strength.x == 0) {
      EXPECT_EQ(d.x, 0.0f);
    }
    if (c.strength.y == 0) {
      EXPECT_EQ(d.y, 0.0f);
    }
    const float r = std::sqrt(rx * rx + ry * ry);
    furthest = std::max(furthest, r);
    if (i < path.size() / 5) furthestEarly = std::max(furthestEarly, r);
    if (i >= path.size() * 4 / 5) furthestLate = std::max(furthestLate, r);
  }
  EXPECT_GT(furthest, 0.5f);  // it does shake
  if (c.fadeOut) {
    EXPECT_LT(furthestLate, 0.5f * furthestEarly);
  } else {
    EXPECT_GT(furthestLate, 0.5f);
  }
  EXPECT_EQ(path.back(), start);  // exactly
  EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Settings, Shake,
                         ::testing::Values(ShakeCase{"Default", vec3(1, 1, 1), 10, 90, true},
                                           ShakeCase{"Strong", vec3(3, 3, 3), 20, 180, true},
                                           ShakeCase{"NoFade", vec3(0.5f, 0.5f, 0.5f), 10, 30, false},
                                           ShakeCase{"OnlyX", vec3(1, 0, 0), 10, 90, true},
                                           ShakeCase{"Squashed", vec3(2, 0.5f, 0), 8, 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ShakeTurnsAboutHalfACircleEachSegmentWithoutRandomness) {
  // randomness 0: each segment heads the opposite way, so successive offsets alternate.
  eng::GameObject& o = make("O");
  eng::DOShakePosition(o.transform, 1, 1, 4, 0, false, false).SetEase(eng::Ease::Linear);
  const std::vector<vec3> path = track(world(), o, 1);  // 4 segments of 4 frames
  const vec3 p1 = path[3], p2 = path[7], p3 = path[11];
  EXPECT_NEAR(glm::length(p1), 1.0f, 1e-4f);
  EXPECT_TRUE(Near(p2, -p1));
  EXPECT_TRUE(Near(p3, p1));
  EXPECT_EQ(path.back(), vec3(0.0f));
}

TEST_F(TweenTest, ShakeDrawsFromTheWorldsGeneratorAndSnaps) {
  TestWorld a(7), b(7);
  auto shake = [](TestWorld& w) {
    eng::GameObject& o = w->createObject("O");
    eng::DOShakePosition(o.transform, 1, 3, 10, 90, true);
    std::vector<vec3> path;
    for (int i = 0; i < 16; ++i) {
      w->frame(kDt);
      path.push_back(o.transform.localPosition);
    }
    return path;
  };
  const std::vector<vec3> pa = shake(a), pb = shake(b);
  EXPECT_EQ(pa, pb);  // the same seed replays the same shake
  for (const vec3& p : pa) EXPECT_EQ(p, glm::round(p));  // snapped to whole units
  // The shake used the world's one generator: it is no longer where a fresh one starts.
  eng::Random fresh(7);
  EXPECT_NE(a->random().value(), fresh.value());
}

}  // namespace
}  // namespace rt::test
