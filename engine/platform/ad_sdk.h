#pragma once
// The mobile ad SDK as the ad manager sees it. The stand-in (headless/stand_in_ads.h)
// makes no network traffic: it finishes loads after a short delay and records every call.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class World;

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  // Called once by the world that owns the SDK.
  virtual void attach(World&) {}
  // Advances pending loads; called every frame with the unscaled frame time.
  virtual void update(float unscaledDt) = 0;
};

}  // namespace eng
