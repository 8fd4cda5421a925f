#pragma once
// The engine log. Debug lines are the game's milestones ("waiting", "doing"); errors are
// what went wrong (a missing reference, an unknown scene). Every line goes to the trace;
// errors also go to stderr.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Trace;

class Log {
 public:
  struct Line {
    bool error;
    std::string text;
  };

  void setTrace(Trace* t) { trace_ = t; }
  void setEcho(bool debugToStderr) { echo_ = debugToStderr; }
  void setQuiet(bool noStderr) { quiet_ = noStderr; }

  void debug(std::string_view text);
  void error(std::string_view text);

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;  // a line equal to text
  bool containsPart(std::string_view part) const;  // a line that contains part
  int count(std::string_view text) const;
  int errorCount() const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Trace* trace_ = nullptr;
  bool echo_ = false;
  bool quiet_ = false;
};

}  // namespace eng
