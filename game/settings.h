#pragma once
// The game's settings file, assets/settings.json: values that belong to the release, not
// to the code (the package identifier, store and web pages, ad test units, switches).
#include <string>

namespace rt {

struct GameSettings {
  std::string packageIdentifier;
};

// Reads the file; throws std::runtime_error naming the file and the field when it is
// missing, not JSON or holds a value of the wrong kind.
GameSettings loadSettings(const std::string& path);

}  // namespace rt
