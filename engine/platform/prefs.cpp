#include "engine/platform/prefs.h"

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, Prefs::Value, std::less<>>;

// A store is one object of plain values; a file nested deeper than this is not one, and is
// refused while it is parsed, before anything walks it.
constexpr int kMaxDepth = 16;
// How much of a bad value the log line shows.
constexpr size_t kShown = 40;

// Thrown while reading a file that does not hold a store; the text says why.
struct Unreadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes the start of `j` into `out`, stopping once `out` holds kShown characters, so that
// however deeply a value nests, only a few levels of it are ever visited.
void describeInto(const Json& j, std::string& out) {
  if (out.size() > kShown) return;
  if (j.is_object() || j.is_array()) {
    out += j.is_object() ? '{' : '[';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= kShown; ++it) {
      if (!first) out += ',';
      first = false;
      if (j.is_object()) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ":";
      describeInto(*it, out);
    }
    out += j.is_object() ? '}' : ']';
    return;
  }
  out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string describe(const Json& j) {
  std::string text;
  describeInto(j, text);
  if (text.size() > kShown) text = text.substr(0, kShown - 3) + "...";
  return text;
}

// The store's value for `j`, or empty with `why` saying what is wrong with it.
std::optional<Prefs::Value> toValue(const std::string& key, const Json& j, std::string& why) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_integer()) {
    // Signed and unsigned JSON integers both land here; only the int range is a valid value.
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(INT_MAX)
                                             : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
    if (fits) return static_cast<int>(j.get<int64_t>());
    why = "the value of \"" + key + "\" (" + describe(j) + ") is outside the integer range";
    return std::nullopt;
  }
  why = "the value of \"" + key + "\" is " + std::string(j.type_name()) + " " + describe(j) +
        ", not an integer or a string";
  return std::nullopt;
}

// A file's store: its good keys, and what is wrong with each value that was left out.
struct ParsedStore {
  Values values;
  std::vector<std::string> dropped;
};

// Throws Unreadable when the file is not a store at all (not JSON, not an object, nested too
// deep); a key whose value is not a store value is left out, and said in `dropped`.
ParsedStore parseStore(const std::string& text) {
  Json doc;
  const Json::parser_callback_t bounded = [](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) && depth >= kMaxDepth)
      throw Unreadable("it nests values more than " + std::to_string(kMaxDepth) + " deep");
    return true;
  };
  try {
    doc = Json::parse(text, bounded);
  } catch (const Json::exception& e) {  // a syntax error, or a number beyond a double
    throw Unreadable(std::string("it is not valid JSON (") + e.what() + ")");
  }
  if (!doc.is_object()) throw Unreadable("it holds a JSON " + std::string(doc.type_name()) + ", not an object");
  ParsedStore out;
  for (const auto& [key, value] : doc.items()) {
    std::string why;
    if (auto v = toValue(key, value, why))
      out.values.emplace(key, std::move(*v));
    else
      out.dropped.push_back(std::move(why));
  }
  return out;
}

// "a; b; c" of the first few, and how many more.
std::string joinSome(const std::vector<std::string>& items) {
  constexpr size_t kNamed = 5;
  std::string out;
  for (size_t i = 0; i < items.size() && i < kNamed; ++i) out += (i ? "; " : "") + items[i];
  if (items.size() > kNamed) out += "; and " + std::to_string(items.size() - kNamed) + " more";
  return out;
}

}  // namespace

Prefs::Prefs(std::string dataDir, Log& log, Trace& trace, FileCalls& calls)
    : dir_(std::move(dataDir)), log_(log), trace_(trace), calls_(calls) {
  if (dir_.empty()) return;
  path_ = (std::filesystem::path(dir_) / kFileName).string();
  std::error_code ec;
  if (std::filesystem::is_directory(dir_, ec)) takeLock();  // a missing folder is made, and locked, by the first write
  load();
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
  if (it != values_.end() && it->second == v && caughtUp_ && !unsaved_) return;  // the file already says so
  if (!caughtUp_) sinceRead_.insert_or_assign(std::string(key), v);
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

bool Prefs::takeLock() {
  if (lock_ == LockState::Held || lock_ == LockState::Unavailable) return true;
  const LockState before = lock_;
  switch (folderLock_.tryLock(dir_, calls_)) {
    case durable::FolderLock::State::Held:
      lock_ = LockState::Held;
      // Only the holder writes here, so what interrupted writes left behind can go.
      durable::removeLeftovers(dir_, kFileName, calls_);
      if (before == LockState::Busy)
        log_.debug("The other copy of the game has let go of " + dir_ + ": preferences are saved again");
      return true;
    case durable::FolderLock::State::Unavailable:
      // No locks here (or the folder cannot be opened to lock it): write without one. Each
      // write still has its own temporary file, so no write can tear another.
      lock_ = LockState::Unavailable;
      return true;
    case durable::FolderLock::State::Busy:
      if (before != LockState::Busy)
        log_.error("Another copy of the game is already running with the data folder " + dir_ +
                   ": this copy plays on without saving its preferences");
      lock_ = LockState::Busy;
      caughtUp_ = false;  // the other copy may write the file meanwhile
      return false;
  }
  return false;
}

void Prefs::persist() {
  if (path_.empty()) return;
  std::optional<std::string> error = durable::ensureFolder(dir_);
  if (!error && !takeLock()) {
    unsaved_ = true;  // the other copy's file stays as it is; the line about it was written
    return;
  }
  if (!error && !caughtUp_ && !catchUp()) {
    unsaved_ = true;
    return;
  }
  if (!error) error = durable::replaceFile(dir_, kFileName, serialise(), calls_);
  if (!error) {
    unsaved_ = false;
    toldFailure_ = false;
#ifdef __EMSCRIPTEN__
    // In a browser the file is in the page's memory: the page copies it to its lasting
    // storage (web/index.html).
    EM_ASM({ if (Module.savesWritten) Module.savesWritten(); });
#endif
    return;
  }
  // One line per run of failures: the game keeps playing from memory and each later write
  // tries again with the whole store.
  if (!toldFailure_)
    log_.error("Preferences not saved: " + *error + "; they are kept in memory and saved on the next write");
  toldFailure_ = true;
  unsaved_ = true;
}

bool Prefs::catchUp() {
  const durable::ReadResult r = durable::readFile(path_, kMaxFileBytes, calls_);
  if (r.status == durable::ReadResult::Status::Failed) {
    if (!toldFailure_)
      log_.error("Preferences not saved: " + r.error + "; the file is kept as it is, and the new values are kept in " +
                 "memory and saved once it can be read");
    toldFailure_ = true;
    return false;
  }
  if (r.status == durable::ReadResult::Status::Refused) moveAside(r.error, "kept the preferences in memory");
  if (r.status == durable::ReadResult::Status::Read) {
    try {
      ParsedStore parsed = parseStore(r.text);
      // The write that follows replaces the file with the good keys: keep it as it was first.
      if (!parsed.dropped.empty()) keepBadFile(r.text, parsed.dropped, parsed.values.size());
      for (auto& [key, value] : sinceRead_) parsed.values.insert_or_assign(key, std::move(value));
      values_ = std::move(parsed.values);
    } catch (const std::exception& e) {
      moveAside(e.what(), "kept the preferences in memory");
    }
  }
  sinceRead_.clear();
  caughtUp_ = true;
  return true;
}

void Prefs::load() {
  const durable::ReadResult r = durable::readFile(path_, kMaxFileBytes, calls_);
  if (r.status == durable::ReadResult::Status::Absent) return;  // a first start
  if (r.status == durable::ReadResult::Status::Failed) {
    caughtUp_ = false;
    log_.error("Preferences file " + path_ + " could not be read (" + r.error +
               "); it is kept as it is, the game plays on with the preferences in memory, and the next write reads it "
               "again first");
    return;
  }
  // The copy that holds the folder may be replacing the file this moment; it alone moves a
  // bad file aside or rewrites it.
  if (r.status == durable::ReadResult::Status::Refused) {
    if (lock_ != LockState::Busy) moveAside(r.error, "started with empty preferences");
    return;
  }
  try {
    ParsedStore parsed = parseStore(r.text);
    values_ = std::move(parsed.values);
    if (parsed.dropped.empty()) return;
    if (lock_ == LockState::Busy) {
      log_.error("Preferences file " + path_ + ": left out what is not an integer or a string (" +
                 joinSome(parsed.dropped) + "); the other copy of the game keeps the file");
      return;
    }
    // The file goes on with its good keys; the one it was stays beside it.
    if (keepBadFile(r.text, parsed.dropped, values_.size())) persist();
  } catch (const std::exception& e) {
    values_.clear();
    if (lock_ == LockState::Busy) return;
    moveAside(e.what(), "started with empty preferences");
  }
}

bool Prefs::keepBadFile(const std::string& text, const std::vector<std::string>& dropped, size_t kept) {
  std::string copyError;
  const auto copy = durable::keepCopy(path_, text, copyError, calls_);
  const std::string what = "Preferences file " + path_ + ": left out what is not an integer or a string (" +
                           joinSome(dropped) + ") and kept the other " + std::to_string(kept) +
                           (kept == 1 ? " key" : " keys");
  if (copy)
    log_.error(what + "; the file as it was is kept at " + *copy);
  else
    log_.error(what + "; no copy of the file as it was could be kept (" + copyError +
               "), so it stays as it is until the next write replaces it");
  return copy.has_value();
}

void Prefs::moveAside(const std::string& reason, const std::string& then) {
  std::string moveError;
  if (const auto aside = durable::moveAside(path_, moveError, calls_))
    log_.error("Preferences file " + path_ + " could not be read: " + reason + ". Moved it to " + *aside + " and " +
               then);
  else
    log_.error("Preferences file " + path_ + " could not be read: " + reason + ". It could not be moved aside (" +
               moveError + "); " + then + ", and the next write replaces it");
}

}  // namespace eng
