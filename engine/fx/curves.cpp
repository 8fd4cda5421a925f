#include "engine/fx/curves.h"

#include "engine/core/random.h"

namespace eng {

float MinMax::draw(Random& r) const { return constant() ? min : r.range(std::min(min, max), std::max(min, max)); }

namespace {

// The pair of keys around t and the share of the way from the first to the second.
template <class K>
void around(const std::vector<K>& keys, float t, const K*& a, const K*& b, float& u) {
  a = b = &keys.front();
  u = 0;
  if (t <= keys.front().time) return;
  if (t >= keys.back().time) {
    a = b = &keys.back();
    return;
  }
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    if (t < keys[i + 1].time) {
      a = &keys[i];
      b = &keys[i + 1];
      const float span = b->time - a->time;
      u = span > 0 ? (t - a->time) / span : 1.0f;
      return;
    }
  }
}

}  // namespace

float Curve::evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  const Key *a, *b;
  float u;
  around(keys, t, a, b, u);
  return a->value + (b->value - a->value) * u;
}

Color Gradient::evaluate(float t) const {
  if (keys.empty()) return Color::white();
  const Key *a, *b;
  float u;
  around(keys, t, a, b, u);
  return lerp(a->color, b->color, u);
}

}  // namespace eng
