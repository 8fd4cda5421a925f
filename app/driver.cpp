#include "app/driver.h"

#include <cstdio>

namespace rt::app {

bool driverFailed(const Driver* d, eng::World& w) {
  if (!d) return false;
  const std::optional<std::string> why = d->failure();
  if (!why) return false;
  std::fprintf(stderr, "rescue-town: %s\n", why->c_str());
  w.log().error(*why);
  return true;
}

}  // namespace rt::app
