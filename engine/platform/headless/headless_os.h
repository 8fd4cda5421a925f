#pragma once
// Records every OS call instead of making it.
#include <string>
#include <vector>

#include "engine/platform/os_services.h"

namespace eng {

class HeadlessOs : public OsBackend {
 public:
  void vibrate() override { ++vibrations; }
  void openUrl(const std::string& url) override { urls.push_back(url); }
  void quit() override { ++quits; }
  void setKeepScreenAwake(bool on) override { keepAwake = on; }

  int vibrations = 0;
  int quits = 0;
  bool keepAwake = false;
  std::vector<std::string> urls;
};

}  // namespace eng
