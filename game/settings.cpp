/*
 * Reads the settings file into a GameSettings and keeps one copy for the running game.
 * loadSettings takes every field through the require helpers, which end in fail at the first
 * problem, so the caller gets a complete object or an exception. currentSettings loads on first
 * use unless setCurrentSettings came before it. storePageOf then puts an app's identifier into the
 * store address.
 */
#include "game/settings.h"

#include <fstream>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/game.h"

namespace rt {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& path, const std::string& field, const std::string& what) {
  throw std::runtime_error(path + ": the field \"" + field + "\" " + what);
}

// key is what is looked up and field is what the message shows: key "banner" is reported as
// "adTestUnits.banner". The result points into j and is valid only as long as j is.
const json& require(const json& j, const char* key, const std::string& field, const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) fail(path, field, "is missing");
  return *it;
}

std::string requireString(const json& j, const char* key, const std::string& path, const std::string& prefix = {}) {
  const std::string field = prefix + key;
  const json& v = require(j, key, field, path);
  if (!v.is_string()) fail(path, field, "must be a string");
  std::string s = v.get<std::string>();
  if (s.empty()) fail(path, field, "must not be empty");
  return s;
}

bool requireBool(const json& j, const char* key, const std::string& path) {
  const json& v = require(j, key, key, path);
  if (!v.is_boolean()) fail(path, key, "must be true or false");
  return v.get<bool>();
}

const json& requireObject(const json& j, const char* key, const std::string& path) {
  const json& v = require(j, key, key, path);
  if (!v.is_object()) fail(path, key, "must be an object");
  return v;
}

std::string percentEncode(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up shift to a valid index into hex. A space (0x20) becomes
  // %20 and the two UTF-8 bytes C3 A9 become %C3%A9.
  for (unsigned char c : s) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Empty until the first load or set; as a function's static it is created on first use.
std::optional<GameSettings>& current() {
  static std::optional<GameSettings> s;
  return s;
}

}  // namespace

GameSettings loadSettings(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  // The false turns parse exceptions off: bad input comes back as a discarded value, which the
  // next line turns into an error with the path.
  json j = json::parse(in, nullptr, false, /*ignore_comments=*/true);
  if (j.is_discarded()) throw std::runtime_error(path + ": is not valid JSON");
  if (!j.is_object()) throw std::runtime_error(path + ": must hold one JSON object");
  GameSettings s;
  s.packageIdentifier = requireString(j, "packageIdentifier", path);
  s.storeDetailsPage = requireString(j, "storeDetailsPage", path);
  const size_t marker = s.storeDetailsPage.find(kPackageMarker);
  // The second search starts one character after the first hit, so "id={package}" passes and an
  // address with two markers is refused.
  if (marker == std::string::npos || s.storeDetailsPage.find(kPackageMarker, marker + 1) != std::string::npos)
    fail(path, "storeDetailsPage", "must hold the marker {package} exactly once");
  s.moreGamesPage = requireString(j, "moreGamesPage", path);
  s.privacyPolicyPage = requireString(j, "privacyPolicyPage", path);
  const json& units = requireObject(j, "adTestUnits", path);
  s.testBannerUnit = requireString(units, "banner", path, "adTestUnits.");
  s.testInterstitialUnit = requireString(units, "interstitial", path, "adTestUnits.");
  s.grownUpCheck = requireBool(j, "grownUpCheck", path);
  return s;
}

std::string storePageOf(const GameSettings& s, std::string_view packageIdentifier) {
  std::string page = s.storeDetailsPage;
  const size_t at = page.find(kPackageMarker);
  if (at == std::string::npos) return page;  // loadSettings refuses such a form; a hand-made one opens as it is
  page.replace(at, kPackageMarker.size(), percentEncode(packageIdentifier));
  return page;
}

const GameSettings& currentSettings() {
  // If loading throws, the stored value stays empty and the next call tries again.
  if (!current()) current() = loadSettings(assetDir() + "/settings.json");
  return *current();
}

// A reference handed out earlier by currentSettings stays valid and shows the new values, since
// the stored object is assigned in place.
void setCurrentSettings(GameSettings s) { current() = std::move(s); }

}  // namespace rt
