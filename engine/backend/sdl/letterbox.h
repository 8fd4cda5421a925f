#pragma once
// Where the game's picture lies in a drawable area of another shape, and how points move
// between the two. The picture keeps its aspect (16:9 by default) and is centred; the
// bars left over stay black.
//
// Two spaces:
//   output: pixels of the drawable area, origin top-left, y down (what SDL draws in);
//   screen: the world's screen pixels, origin bottom-left of the picture, y up.
#include "engine/core/math.h"

namespace eng {

struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;  // the picture, in output pixels

  // The largest centred rectangle of aspect aspectW:aspectH inside outputW x outputH.
  static Letterbox fit(int outputW, int outputH, int aspectW = 16, int aspectH = 9);

  vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // An output point as a screen point (outside the picture for points on the bars).
  vec2 toScreen(vec2 output) const { return {output.x - static_cast<float>(x), static_cast<float>(y + height) - output.y}; }
  vec2 toOutput(vec2 screen) const { return {screen.x + static_cast<float>(x), static_cast<float>(y + height) - screen.y}; }
  friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

// A window point (SDL reports the mouse in window points, which differ from output pixels
// on high-density screens) as an output pixel.
inline vec2 windowToOutput(vec2 p, vec2 windowSize, vec2 outputSize) {
  return {windowSize.x > 0 ? p.x * outputSize.x / windowSize.x : p.x,
          windowSize.y > 0 ? p.y * outputSize.y / windowSize.y : p.y};
}

}  // namespace eng
