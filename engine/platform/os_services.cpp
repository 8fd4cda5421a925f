/*
 * Vibrating, opening an address and quitting are traced before the backend acts, while the
 * screen-awake setting is only remembered and passed on. An address must pass isWebUrl before it
 * reaches the trace event or the backend.
 */
#include "engine/platform/os_services.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace eng {

OsServices::OsServices(std::unique_ptr<OsBackend> backend, std::string packageIdentifier, Trace& trace,
                       Log& log)
    : backend_(std::move(backend)), package_(std::move(packageIdentifier)), trace_(trace), log_(log) {}

OsServices::~OsServices() = default;

void OsServices::Vibrate() {
  trace_.event("vibrate");
  backend_->vibrate();
}

bool OsServices::isWebUrl(std::string_view url) {
  std::string_view rest;
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    rest = url.substr(prefix.size());
    return true;
  };
  if (!startsWithNoCase("https://") && !startsWithNoCase("http://")) return false;
  // No host: "http://", "https:///x", "http://?q", "https://:443", "http://@".
  if (rest.empty() || rest.find_first_of("/?#:@") == 0) return false;
  // Bytes from 0x80 up pass, so raw UTF-8 is accepted, while a single space refuses the whole URL.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
  return true;
}

bool OsServices::OpenURL(std::string_view url) {
  if (!isWebUrl(url)) {
    std::string line = "Refused to open ";
    Trace::appendQuoted(line, url);  // escaped, so that the log stays one line whatever the text holds
    log_.error(line + ": only http and https addresses are opened");
    return false;
  }
  trace_.event("url", {{"url", url}});
  backend_->openUrl(std::string(url));
  return true;
}

void OsServices::Quit() {
  trace_.event("quit");
  // Set first, so quitRequested() already reads true while the backend's quit runs.
  quitRequested_ = true;
  backend_->quit();
}

void OsServices::setKeepScreenAwake(bool on) {
  keepAwake_ = on;
  backend_->setKeepScreenAwake(on);
}

}  // namespace eng
