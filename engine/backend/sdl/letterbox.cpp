#include "engine/backend/sdl/letterbox.h"

#include <cstdint>

namespace eng {

Letterbox Letterbox::fit(int outputW, int outputH, int aspectW, int aspectH) {
  if (outputW <= 0 || outputH <= 0 || aspectW <= 0 || aspectH <= 0) return {};
  Letterbox b;
  // Compared in integers so that an exact 16:9 area is used whole.
  if (int64_t{outputW} * aspectH > int64_t{outputH} * aspectW) {  // wider: bars left and right
    b.height = outputH;
    b.width = static_cast<int>((int64_t{outputH} * aspectW + aspectH / 2) / aspectH);
  } else {  // taller: bars above and below
    b.width = outputW;
    b.height = static_cast<int>((int64_t{outputW} * aspectH + aspectW / 2) / aspectW);
  }
  b.x = (outputW - b.width) / 2;
  b.y = (outputH - b.height) / 2;
  return b;
}

}  // namespace eng
