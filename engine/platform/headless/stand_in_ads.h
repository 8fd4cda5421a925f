#pragma once
#include "engine/platform/ad_sdk.h"

namespace eng {

class StandInAds : public AdSdk {
 public:
  void update(float) override {}
};

}  // namespace eng
