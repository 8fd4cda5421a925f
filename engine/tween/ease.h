#pragma once
// Easing curves: pure functions from a 0-1 time fraction to a 0-1 progress fraction
// (Back and Elastic overshoot on the way). Every curve gives exactly 0 at t <= 0 and
// exactly 1 at t >= 1, so a tween lands exactly on its end value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// The list of curves, in enum order. Scene files name them by these identifiers.
#define RT_TWEEN_EASES(X)                                          \
  X(Linear)                                                        \
  X(InQuad) X(OutQuad) X(InOutQuad)                                \
  X(InCubic) X(OutCubic) X(InOutCubic)                             \
  X(InQuart) X(OutQuart) X(InOutQuart)                             \
  X(InQuint) X(OutQuint) X(InOutQuint)                             \
  X(InSine) X(OutSine) X(InOutSine)                                \
  X(InExpo) X(OutExpo) X(InOutExpo)                                \
  X(InCirc) X(OutCirc) X(InOutCirc)                                \
  X(InBack) X(OutBack) X(InOutBack)                                \
  X(InElastic) X(OutElastic) X(InOutElastic)                       \
  X(InBounce) X(OutBounce) X(InOutBounce)

enum class Ease : uint8_t {
#define RT_EASE_ENUM(name) name,
  RT_TWEEN_EASES(RT_EASE_ENUM)
#undef RT_EASE_ENUM
};

// Number of curves in Ease.
inline constexpr int kEaseCount = 0
#define RT_EASE_COUNT(name) +1
    RT_TWEEN_EASES(RT_EASE_COUNT)
#undef RT_EASE_COUNT
    ;

// The ease of a tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at time fraction t. Out-of-range values of e read as Linear.
float ease(Ease e, float t);

// "OutQuad" -> Ease::OutQuad; exact, case-sensitive enum identifiers. Empty when unknown.
std::optional<Ease> easeFromName(std::string_view name);
// Ease::OutQuad -> "OutQuad".
std::string_view easeName(Ease e);

}  // namespace eng
