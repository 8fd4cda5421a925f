#pragma once
// The trace: one JSON object a line for every event tools care about, each with "t"
// (the frame clock, 3 decimals) and "ev". It is a stable interface: keys and their order
// do not change. Each line reaches the file as it happens (one write a line, nothing held
// back in a buffer), so a run that crashes leaves every line before the crash. The first
// write that fails (a full disk) is remembered in writeError(), and no further line is
// tried.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

struct TraceField {
  using Value = std::variant<std::string_view, int64_t, double, bool>;
  std::string_view key;
  Value value;
  TraceField(std::string_view k, std::string_view v) : key(k), value(v) {}
  TraceField(std::string_view k, const char* v) : key(k), value(std::string_view(v)) {}
  TraceField(std::string_view k, const std::string& v) : key(k), value(std::string_view(v)) {}
  TraceField(std::string_view k, int v) : key(k), value(int64_t(v)) {}
  TraceField(std::string_view k, int64_t v) : key(k), value(v) {}
  TraceField(std::string_view k, double v) : key(k), value(v) {}
  TraceField(std::string_view k, bool v) : key(k), value(v) {}
};

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Writes to `path` (truncated). False, with errno set, when the file cannot be opened.
  bool open(const std::string& path);
  // Empty while every line has been written; else what failed ("No space left on device").
  const std::string& writeError() const { return writeError_; }
  // Also keeps every line in memory (tests read them back).
  void capture(bool on) { capture_ = on; }
  const std::vector<std::string>& lines() const { return lines_; }
  void clearCaptured() { lines_.clear(); }
  bool active() const { return fd_ >= 0 || capture_; }
  // A file is open and every line so far reached it.
  bool opened() const { return fd_ >= 0; }

  void setClock(double seconds) { clock_ = seconds; }
  void event(std::string_view ev, std::initializer_list<TraceField> fields = {});
  // Lines are written as they happen; this is kept for callers that mark the end of a run.
  void flush() {}

  // JSON string escaping (quotes included).
  static void appendQuoted(std::string& out, std::string_view s);
  // Shortest exact decimal form of a double ("0", "0.5", "1e-07").
  static void appendNumber(std::string& out, double v);

 private:
  void writeLine();

  int fd_ = -1;
  std::string writeError_;
  bool capture_ = false;
  double clock_ = 0;
  std::vector<std::string> lines_;
  std::string buf_;
};

}  // namespace eng
