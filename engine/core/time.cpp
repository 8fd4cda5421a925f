/*
 * Advances the game clocks once a frame and banks scaled time, which takeFixedStep then pays out
 * in 0.02 s steps.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/trace.h"

namespace eng {

void Time::setTimeScale(float s) {
  timeScale_ = std::max(0.0f, s);
  if (trace_) trace_->event("timescale", {{"value", static_cast<double>(timeScale_)}});
}

void Time::beginFrame(float realDt) {
  unscaledDeltaTime_ = std::clamp(realDt, 0.0f, kMaximumDeltaTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  // Takes the uncapped time: a 0.5 s stall adds 0.5 here but sets unscaledDeltaTime_ to 0.1.
  unscaledTime_ += realDt;
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  ++frameCount_;
  if (trace_) trace_->setClock(unscaledTime_);
}

bool Time::takeFixedStep() {
  // A tiny tolerance keeps 0.1 s = 5 steps despite binary rounding.
  if (fixedAccumulator_ + 1e-9 < kFixedDeltaTime) return false;
  fixedAccumulator_ -= kFixedDeltaTime;
  return true;
}

}  // namespace eng
