#pragma once
// Small value types of the effects: a number drawn between two bounds, a keyed curve of
// numbers and a keyed gradient of colours, both over a 0..1 span (a particle's life).
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Random;

// A number between min and max; equal bounds give that number without a random draw.
struct MinMax {
  float min = 0;
  float max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a plain number is a constant
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  bool constant() const { return min == max; }
  // One draw from the game's generator (no draw when constant).
  float draw(Random& r) const;
  friend bool operator==(const MinMax&, const MinMax&) = default;
};

// Values keyed at times 0..1, linear between keys, held flat before the first key and after
// the last. No keys: 1 everywhere (a curve multiplies).
struct Curve {
  struct Key {
    float time = 0;
    float value = 1;
  };
  std::vector<Key> keys;  // in increasing time
  float evaluate(float t) const;
};

// Colours keyed at times 0..1, channel by channel linear between keys, flat outside them.
// No keys: white (a gradient multiplies).
struct Gradient {
  struct Key {
    float time = 0;
    Color color = Color::white();
  };
  std::vector<Key> keys;  // in increasing time
  Color evaluate(float t) const;
};

}  // namespace eng
