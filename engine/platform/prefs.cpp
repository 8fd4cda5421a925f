#include "engine/platform/prefs.h"

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/durable_file.h"

namespace eng {

namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, Prefs::Value, std::less<>>;

// Thrown while reading a file that does not hold a store; the text says why.
struct Unreadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string describe(const Json& j) {
  std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

Prefs::Value toValue(const std::string& key, const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_integer()) {
    // Signed and unsigned JSON integers both land here; only the int range is a valid value.
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(INT_MAX)
                                             : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
    if (fits) return static_cast<int>(j.get<int64_t>());
    throw Unreadable("the value of \"" + key + "\" (" + describe(j) + ") is outside the integer range");
  }
  throw Unreadable("the value of \"" + key + "\" is " + std::string(j.type_name()) + " " + describe(j) +
                   ", not an integer or a string");
}

Values parseStore(const std::string& text) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw Unreadable(std::string("it is not valid JSON (") + e.what() + ")");
  }
  if (!doc.is_object()) throw Unreadable("it holds a JSON " + std::string(doc.type_name()) + ", not an object");
  Values out;
  for (const auto& [key, value] : doc.items()) out.emplace(key, toValue(key, value));
  return out;
}

}  // namespace

Prefs::Prefs(std::string dataDir, Log& log, Trace& trace) : dir_(std::move(dataDir)), log_(log), trace_(trace) {
  if (!dir_.empty()) {
    path_ = (std::filesystem::path(dir_) / kFileName).string();
    load();
  }
}

Prefs::~Prefs() = default;

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::SetInt(std::string_view key, int value) {
  set(key, value);
  trace_.event("pref", {{"key", key}, {"value", value}});
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
  trace_.event("pref", {{"key", key}, {"value", value}});
}

void Prefs::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == v && !unsaved_) return;  // the file already says so
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(v));
  else
    it->second = std::move(v);
  persist();
}

std::string Prefs::serialise() const {
  Json doc = Json::object();
  for (const auto& [key, value] : values_) std::visit([&, &k = key](const auto& v) { doc[k] = v; }, value);
  // Strings are kept as given; bytes that are not UTF-8 are written as U+FFFD.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void Prefs::persist() {
  if (path_.empty()) return;
  const auto error = durable::replaceFile(dir_, kFileName, serialise());
  if (!error) {
    unsaved_ = false;
    return;
  }
  // One line per run of failures: the game keeps playing from memory and each later write
  // tries again with the whole store.
  if (!unsaved_) log_.error("Preferences not saved: " + *error + "; they are kept in memory and saved on the next write");
  unsaved_ = true;
}

void Prefs::load() {
  std::string reason;
  try {
    const auto text = durable::readFile(path_);
    if (!text) return;  // a first start
    values_ = parseStore(*text);
    return;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  values_.clear();
  std::string moveError;
  if (const auto aside = durable::moveAside(path_, moveError))
    log_.error("Preferences file " + path_ + " could not be read: " + reason + ". Moved it to " + *aside +
               " and started with empty preferences");
  else
    log_.error("Preferences file " + path_ + " could not be read: " + reason + ". It could not be moved aside (" +
               moveError + "); started with empty preferences, and the next write replaces it");
}

}  // namespace eng
