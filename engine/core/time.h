#pragma once
// Game time. frame time = real frame time (capped at maximumDeltaTime) x time scale.
#include <cstdint>

namespace eng {

class Trace;

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // the physics step
  static constexpr float kMaximumDeltaTime = 0.1f;

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  // Game seconds since start (advances with the time scale).
  double time() const { return time_; }
  // The frame clock: unscaled seconds since the program started.
  double unscaledTime() const { return unscaledTime_; }
  int64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s);  // negative values are taken as 0

  // Starts a frame that took `realDt` seconds; returns the game time it adds.
  void beginFrame(float realDt);
  // Fixed steps owed by the accumulated game time; each call to takeFixedStep uses one.
  bool takeFixedStep();

  void setTrace(Trace* t) { trace_ = t; }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  Trace* trace_ = nullptr;
};

}  // namespace eng
