#include "app/driver.h"

#include <cstdio>

namespace rt::app {

bool driverFailed(const Driver* d, eng::World& w) {
  if (!d) return false;
  const std::optional<std::string> why = d->failure();
  if (!why) return false;
  // One line on stderr, as the program's other refusals; the trace gets it as an error line
  // of the log (the log itself would write it to stderr a second time).
  std::fprintf(stderr, "rescue-town: %s\n", why->c_str());
  w.trace().event("log", {{"text", *why}, {"level", "error"}});
  return true;
}

}  // namespace rt::app
