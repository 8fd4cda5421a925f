// Input scripts full of garbage: every line is either a sound command or refused with one
// error naming its file and line; nothing crashes. The lines come from a fixed seed, so a
// failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/input_script.h"

using namespace eng;

namespace {

// Words a script uses, and near misses of them.
const char* const kWords[] = {
    "at",    "tap",   "down",  "up",     "hold",   "drag",   "to",      "over",   "point", "key",   "left",
    "right", "0",     "1",     "0.5",    "-1",     "-0",     "1e400",   "1e-400", "nan",   "inf",   "-inf",
    "0x10",  "1,",    ",1",    "0.5,0.5", "2,0.5", "1,1,1",  "\"",      "\"\"",   "\"a b\"", "#",    "@",
    "@go",   "$",     "$A",    "$A.",    "$.b",    "$A.b",   "$A.b[",   "$A.b[]", "$A.b[-1]", "$A.b[1]",
    "$A.b[99999999999999999999]", "Canvas/Play", "/", "//", "a\tb", "\r", "1e308", "1.7976931348623157e309",
    "00000000000000000000000000000001", ".", ".5", "5.", "+1", "1_000",
};

std::string randomBytes(std::mt19937& rng) {
  std::uniform_int_distribution<int> len(0, 40), byte(0, 255);
  std::string s;
  for (int n = len(rng); n > 0; --n) {
    const char c = static_cast<char>(byte(rng));
    if (c != '\n') s += c;  // a newline would start the next line
  }
  return s;
}

std::string wordSoup(std::mt19937& rng) {
  std::uniform_int_distribution<size_t> pick(0, std::size(kWords) - 1);
  std::uniform_int_distribution<int> len(1, 9), glue(0, 5);
  std::string s = glue(rng) ? "at " : "";
  for (int n = len(rng); n > 0; --n) {
    s += kWords[pick(rng)];
    s += glue(rng) ? " " : "";
  }
  return s;
}

std::vector<std::string> garbageLines(int count) {
  std::mt19937 rng(20261224);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(i % 3 == 0 ? randomBytes(rng) : wordSoup(rng));
  return out;
}

// What is wrong with an accepted command: "" when every value is in range.
std::string unsound(const InputCommand& c) {
  if (!std::isfinite(c.at) || c.at < 0) return "a time out of range";
  if (!std::isfinite(c.seconds) || c.seconds < 0) return "seconds out of range";
  auto onScreen = [](vec2 p) { return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1; };
  if (!onScreen(c.point) || !onScreen(c.target.point) || !onScreen(c.to.point)) return "a point off the screen";
  const bool needsTarget = c.op != InputOp::Point && c.op != InputOp::Key;
  const bool isPoint = c.target.kind == InputTarget::Kind::Point;
  if (needsTarget && c.target.name.empty() && !isPoint) return "no target";
  if (isPoint && !c.target.name.empty()) return "a point with a name";
  return {};
}

}  // namespace

TEST(InputScriptGarbage, EachLineIsACommandOrOneErrorWithItsLineNumber) {
  int refused = 0, accepted = 0;
  int lineNo = 1;
  for (const std::string& line : garbageLines(3000)) {
    lineNo = lineNo % 50 + 1;  // the line sits below some blank lines
    const std::string text = std::string(static_cast<size_t>(lineNo - 1), '\n') + line;
    const InputScriptParse p = parseInputScript(text, "junk.txt");
    if (p.ok()) {
      ASSERT_LE(p.script.commands.size(), 1u) << line;
      if (p.script.commands.empty()) continue;  // blank or a comment
      const InputCommand& c = p.script.commands[0];
      EXPECT_EQ(c.line, lineNo) << line;
      EXPECT_EQ(unsound(c), "") << line;
      ++accepted;
      continue;
    }
    ++refused;
    ASSERT_EQ(p.errors.size(), 1u) << line;
    const InputScriptError& e = p.errors[0];
    EXPECT_EQ(e.line, lineNo) << line;
    EXPECT_FALSE(e.reason.empty()) << line;
    EXPECT_EQ(e.message().rfind("junk.txt:" + std::to_string(lineNo) + ": ", 0), 0u) << e.message();
    EXPECT_TRUE(p.script.commands.empty()) << line;
  }
  // The soup must reach both sides, or it tests nothing.
  EXPECT_GT(refused, 1000);
  EXPECT_GT(accepted, 0);
}

TEST(InputScriptGarbage, AWholeFileOfGarbageNamesEveryBadLineOnce) {
  const std::vector<std::string> lines = garbageLines(400);
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  const InputScriptParse p = parseInputScript(text, "junk.txt");
  std::set<int> seen;
  for (const InputScriptError& e : p.errors) {
    EXPECT_GE(e.line, 1);
    EXPECT_LE(e.line, static_cast<int>(lines.size()));
    EXPECT_TRUE(seen.insert(e.line).second) << "line " << e.line << " named twice";
  }
  for (const InputCommand& c : p.script.commands) {
    EXPECT_FALSE(seen.count(c.line)) << "line " << c.line << " both refused and kept";
    EXPECT_EQ(unsound(c), "") << lines[static_cast<size_t>(c.line - 1)];
  }
  EXPECT_GT(p.errors.size(), lines.size() / 2);
}
