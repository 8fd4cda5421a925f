#pragma once
// Operating-system services the game uses: vibration, opening a web or store page, quitting,
// the package identifier and keeping the screen awake. OsServices checks and traces each
// call, then hands it to a backend (SDL or headless).
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Log;
class Trace;

class OsBackend {
 public:
  virtual ~OsBackend() = default;
  virtual void vibrate() = 0;
  // Only ever called with an http or https URL.
  virtual void openUrl(const std::string& url) = 0;
  virtual void quit() = 0;
  virtual void setKeepScreenAwake(bool on) = 0;
  // False where the game cannot end itself (a web page cannot close its tab): the game
  // offers no way to quit there.
  virtual bool canQuit() const { return true; }
};

class OsServices {
 public:
  OsServices(std::unique_ptr<OsBackend> backend, std::string packageIdentifier, Trace& trace, Log& log);
  ~OsServices();

  void Vibrate();
  // Opens http and https URLs only (never through a shell); anything else is logged and
  // refused. True when the URL was handed on.
  bool OpenURL(std::string_view url);
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  bool canQuit() const { return backend_->canQuit(); }
  const std::string& packageIdentifier() const { return package_; }
  void setPackageIdentifier(std::string id) { package_ = std::move(id); }
  void setKeepScreenAwake(bool on);
  bool keepScreenAwake() const { return keepAwake_; }

  OsBackend& backend() { return *backend_; }

  // True for an absolute http:// or https:// URL with a host and no control characters.
  static bool isWebUrl(std::string_view url);

 private:
  std::unique_ptr<OsBackend> backend_;
  std::string package_;
  Trace& trace_;
  Log& log_;
  bool quitRequested_ = false;
  bool keepAwake_ = false;
};

}  // namespace eng
