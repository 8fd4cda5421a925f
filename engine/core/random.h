#pragma once
// The one random generator of the game. Every random draw goes through it, so a run
// seeded with --seed N can be replayed.
#include <algorithm>
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
  }
  // Uniform float in [min, max], both ends included: one of kSteps + 1 evenly spaced values
  // from min to max, each as likely. (A real distribution draws from [min, max), which never
  // gives max.)
  float range(float min, float max) {
    if (max <= min) return min;
    return step(min, max, std::uniform_int_distribution<uint32_t>(0, kSteps)(gen_));
  }
  // Step k of kSteps from min to max: min at 0, exactly max at kSteps, never past either.
  static float step(float min, float max, uint32_t k) {
    if (k >= kSteps) return max;
    return std::clamp(min + (max - min) * (static_cast<float>(k) / static_cast<float>(kSteps)), min, max);
  }
  static constexpr uint32_t kSteps = 1u << 24;
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
