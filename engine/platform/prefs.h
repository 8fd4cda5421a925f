#pragma once
// The preference store: integers and strings by key, kept in <dataDir>/prefs.json, one
// JSON object of key to integer or string.
//
// Every write is on disk before it returns: the whole store goes to a temporary file
// beside prefs.json, which is flushed, renamed over the old file, and the folder flushed
// (engine/platform/durable_file.h), so an interrupted write leaves the old or the new file
// whole. A write that fails (disk full, read-only folder) logs one line, keeps the value in
// memory and is retried by the next write; the store goes on working from memory.
//
// A file that cannot be read (not JSON, not an object, a value that is neither an integer
// in int range nor a string) is renamed to prefs.json.bad-<n> with one log line saying so
// and where it went, and the store starts empty. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Log;
class Trace;

class Prefs {
 public:
  using Value = std::variant<int, std::string>;
  static constexpr const char* kFileName = "prefs.json";

  // dataDir empty: kept in memory only (tests). The folder is created on the first write.
  Prefs(std::string dataDir, Log& log, Trace& trace);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // An absent key, or a key holding a string, reads defaultValue.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // An absent key, or a key holding an integer, reads defaultValue.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // Each write replaces the key's value (of either kind), is on disk before it returns and
  // traces {"ev":"pref","key":...,"value":...}.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  // "" when memory only.
  const std::string& filePath() const { return path_; }
  // True while memory holds writes that the last attempt failed to put on disk.
  bool unsaved() const { return unsaved_; }

  // The store as the file holds it (pretty-printed JSON object, keys sorted).
  std::string serialise() const;

 private:
  void load();
  void set(std::string_view key, Value v);
  void persist();

  std::string dir_, path_;
  Log& log_;
  Trace& trace_;
  std::map<std::string, Value, std::less<>> values_;
  bool unsaved_ = false;
};

}  // namespace eng
