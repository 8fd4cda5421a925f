#pragma once
// The preference store: integers and strings by key, kept in <dataDir>/prefs.json.
// Every write is on disk before it returns (temporary file, flush, rename). A file that
// cannot be read is moved aside with one log line and the store starts empty.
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

  // dataDir empty: kept in memory only (tests).
  Prefs(std::string dataDir, Log& log, Trace& trace);
  ~Prefs();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  const std::string& filePath() const { return path_; }

 private:
  void load();
  void persist();

  std::string dir_, path_;
  Log& log_;
  Trace& trace_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng
