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
  bool canQuit() const override { return quitPossible; }

  int vibrations = 0;
  int quits = 0;
  bool keepAwake = false;
  bool quitPossible = true;  // false plays a platform without a way to quit (a browser)
  std::vector<std::string> urls;
};

}  // namespace eng
