/*
 * Maps a time fraction to progress along a chosen curve and converts curves to and from their
 * names. ease() settles both ends first, then evaluates one formula per curve, where the InOut
 * forms join two halves at 0.5. The name table is built from the same macro list as the enum, so
 * an enum value is also its table index.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;            // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;      // period 0.3
constexpr float kElasticInOut = 2 * kPi / 4.5f;  // period 0.45

// Four parabolic arcs that meet at height 1. As n equals d * d, an arc reaching w / d to each side
// of its low point rises by w * w: the second has w = 0.5 and floor 0.75, so it ends at 0.25 +
// 0.75 = 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float sq(float x) { return x * x; }

}  // namespace

float ease(Ease e, float t) {
  // Some formulas miss the ends, as InExpo would give 2^-10 at t = 0, so both ends are returned
  // outright.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float u = 1 - t;  // time left
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - sq(-2 * t + 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return sq(t * t);
    case Ease::OutQuart: return 1 - sq(u * u);
    case Ease::InOutQuart: return t < 0.5f ? 8 * sq(t * t) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return sq(t * t) * t;
    case Ease::OutQuint: return 1 - sq(u * u) * u;
    case Ease::InOutQuint: return t < 0.5f ? 16 * sq(t * t) * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - sq(2 * t))) / 2 : (std::sqrt(1 - sq(-2 * t + 2)) + 1) / 2;
    // The subtracted square outweighs the cube early on, so progress dips below 0: about -0.088 at
    // t = 0.5.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 - (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::InOutBack:
      return t < 0.5f ? sq(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                      : (sq(2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    // The offset 11.125 puts the sine at -1 when t = 0.5, so both halves meet there at 0.5.
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                      : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
    case Ease::InBounce: return 1 - outBounce(u);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  return t;
}

namespace {
constexpr std::array<std::string_view, kEaseCount> kNames = {
#define RT_EASE_NAME(name) #name,
    RT_TWEEN_EASES(RT_EASE_NAME)
#undef RT_EASE_NAME
};
}  // namespace

std::optional<Ease> easeFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view easeName(Ease e) {
  const auto i = static_cast<size_t>(e);
  // A value outside the enum gives an empty view instead of reading past the table.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace eng
