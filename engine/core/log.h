#pragma once
// The engine log. Debug lines are the game's milestones ("waiting", "doing"); errors are
// what went wrong (a missing reference, an unknown scene). Every line goes to the trace;
// errors also go to stderr. Memory keeps the most recent lines (at least kKeptLines; see
// recent_list.h), so a long run does not grow it without end; errorCount() counts every
// error of the run, and contains/containsPart/count look at the kept lines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/recent_list.h"

namespace eng {

class Trace;

class Log {
 public:
  static constexpr size_t kKeptLines = 10000;

  struct Line {
    bool error;
    std::string text;
  };

  void setTrace(Trace* t) { trace_ = t; }
  void setEcho(bool debugToStderr) { echo_ = debugToStderr; }
  void setQuiet(bool noStderr) { quiet_ = noStderr; }

  void debug(std::string_view text);
  void error(std::string_view text);

  const std::vector<Line>& lines() const { return lines_.items(); }
  size_t droppedLines() const { return lines_.dropped(); }
  bool contains(std::string_view text) const;  // a line equal to text
  bool containsPart(std::string_view part) const;  // a line that contains part
  int count(std::string_view text) const;
  int errorCount() const { return errors_; }
  void clear() {
    lines_.clear();
    errors_ = 0;
  }

 private:
  RecentList<Line> lines_{kKeptLines};
  int errors_ = 0;
  Trace* trace_ = nullptr;
  bool echo_ = false;
  bool quiet_ = false;
};

}  // namespace eng
