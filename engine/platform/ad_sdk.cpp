/*
 * Computes the horizontal strip a smart banner covers and turns two ad enums into fixed text. The
 * functions share no mutable state, so they can be called in any order.
 */
#include "engine/platform/ad_sdk.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kSmartBannerSmall = 50, kSmartBannerLarge = 90, kSmartBannerBreak = 720;
}  // namespace

BannerBand smartBannerBand(AdPosition position, float screenHeight) {
  const float h = screenHeight <= kSmartBannerBreak ? kSmartBannerSmall : kSmartBannerLarge;
  switch (position) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight: return {screenHeight - h, h};
    // Rounding keeps the band on a whole pixel: a height of 721 gives (721 - 90) * 0.5 = 315.5, so
    // y becomes 316.
    case AdPosition::Center: return {std::round((screenHeight - h) * 0.5f), h};
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight: break;
  }
  // Bottom positions break to here, as would a value outside the enum.
  return {0, h};
}

const char* toString(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  // Reached only by a value outside the enum.
  return "?";
}

const char* toString(ChildDirectedTag t) {
  switch (t) {
    case ChildDirectedTag::Unspecified: return "unspecified";
    case ChildDirectedTag::True: return "true";
    case ChildDirectedTag::False: return "false";
  }
  return "?";
}

}  // namespace eng
