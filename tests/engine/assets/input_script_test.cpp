/*
 * Checks the text format of timed input scripts: how a line becomes a command with a time, an
 * operation and a target, and which error a bad line gives. Most tests hand text straight to
 * parseInputScript and look at the commands and errors it returns side by side; two go through
 * loadInputScript with files on disk, for unreadable and oversized input. Good single lines pass
 * through the helper only(), bad ones through a table that pairs each with part of its message.
 * Error wording and line numbers are compared as text, so rewording an error in the parser means
 * changing it here too.
 */
#include "engine/assets/input_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace eng;

namespace {

// Parses one line on its own, so times need not rise from one call to the next. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value; after a failure the
// code runs on, and the empty InputCommand keeps it from indexing an empty list.
InputCommand only(const std::string& line) {
  InputScriptParse p = parseInputScript(line, "one.txt");
  EXPECT_TRUE(p.ok()) << line << ": " << (p.errors.empty() ? "" : p.errors[0].message());
  EXPECT_EQ(p.script.commands.size(), 1u) << line;
  return p.script.commands.empty() ? InputCommand{} : p.script.commands[0];
}

}  // namespace

TEST(InputScriptParse, PointerCommandsWithEveryKindOfTarget) {
  InputCommand c = only("at 1.5 tap Canvas/PlayButton");
  EXPECT_EQ(c.op, InputOp::Tap);
  EXPECT_DOUBLE_EQ(c.at, 1.5);
  EXPECT_EQ(c.target.kind, InputTarget::Kind::Object);
  EXPECT_EQ(c.target.name, "Canvas/PlayButton");

  c = only("at 0 down @forLevel");
  EXPECT_EQ(c.op, InputOp::Down);
  EXPECT_EQ(c.target.kind, InputTarget::Kind::Method);
  EXPECT_EQ(c.target.name, "forLevel");
  // The name loses its @ mark, while text keeps the target as the script wrote it.
  EXPECT_EQ(c.target.text, "@forLevel");

  // The argument in brackets stays text, "1", and belongs to the target; the 5 after it is the
  // hold time.
  c = only("at 1 hold @OnDown(1) 5");
  EXPECT_EQ(c.target.kind, InputTarget::Kind::Method);
  EXPECT_EQ(c.target.name, "OnDown");
  EXPECT_EQ(c.target.arg, "1");
  EXPECT_DOUBLE_EQ(c.seconds, 5);
  // Without brackets there is no argument at all. Empty brackets are not another way to write
  // this: the table below refuses them.
  EXPECT_FALSE(only("at 1 tap @forLevel").target.arg.has_value());

  c = only("at 2 up $dinoControl.dino");
  EXPECT_EQ(c.op, InputOp::Up);
  EXPECT_EQ(c.target.kind, InputTarget::Kind::Field);
  EXPECT_EQ(c.target.name, "dinoControl");
  EXPECT_EQ(c.target.field, "dino");
  // -1 stands for no index written. A script cannot ask for it itself, since [-1] is refused as a
  // bad index.
  EXPECT_EQ(c.target.index, -1);

  c = only("at 2 hold $FiretruckStart.BuildingChoosed[12] 0.75");
  EXPECT_EQ(c.op, InputOp::Hold);
  EXPECT_EQ(c.target.name, "FiretruckStart");
  EXPECT_EQ(c.target.field, "BuildingChoosed");
  EXPECT_EQ(c.target.index, 12);
  EXPECT_DOUBLE_EQ(c.seconds, 0.75);

  c = only("at 3 tap \"Canvas/Play Button\"");
  EXPECT_EQ(c.target.name, "Canvas/Play Button");
}

TEST(InputScriptParse, DragsToTargetsAndToPointsPointsAndKeys) {
  InputCommand c = only("at 4 drag Hose to @forFire over 1.25");
  EXPECT_EQ(c.op, InputOp::Drag);
  EXPECT_EQ(c.target.name, "Hose");
  EXPECT_EQ(c.to.kind, InputTarget::Kind::Method);
  EXPECT_EQ(c.to.name, "forFire");
  EXPECT_DOUBLE_EQ(c.seconds, 1.25);

  // A drag may take zero seconds, and 1 is still a valid coordinate; 1.01 is refused in the table
  // below.
  c = only("at 4 drag Hose to 0.25,1 over 0");
  EXPECT_EQ(c.to.kind, InputTarget::Kind::Point);
  EXPECT_FLOAT_EQ(c.to.point.x, 0.25f);
  EXPECT_FLOAT_EQ(c.to.point.y, 1.0f);
  EXPECT_DOUBLE_EQ(c.seconds, 0);

  // Here X and Y are two separate words, not one joined by a comma, and they land in the command's
  // own point instead of its target.
  c = only("at 5 point 0 .5");
  EXPECT_EQ(c.op, InputOp::Point);
  EXPECT_FLOAT_EQ(c.point.x, 0.0f);
  EXPECT_FLOAT_EQ(c.point.y, 0.5f);

  c = only("at 6 key left down");
  EXPECT_EQ(c.op, InputOp::Key);
  EXPECT_EQ(c.key, InputKey::Left);
  EXPECT_TRUE(c.down);
  c = only("at 6 key right up");
  EXPECT_EQ(c.key, InputKey::Right);
  EXPECT_FALSE(c.down);
  c = only("at 7 key escape down");
  EXPECT_EQ(c.key, InputKey::Escape);
  EXPECT_TRUE(c.down);
}

// A screen point X,Y is a target of every pointer command; in quotes it is a name again.
TEST(InputScriptParse, ScreenPointsAreTargetsOfEveryPointerCommand) {
  struct Case {
    const char* line;
    InputOp op;
    // Kept apart from the point because the spelling must survive: ".75,.5" stays so in text while
    // the point is 0.75, 0.5.
    const char* text;  // the target as written
    vec2 point;
  };
  const Case cases[] = {
      {"at 1 tap 0.5,0.25", InputOp::Tap, "0.5,0.25", {0.5f, 0.25f}},
      {"at 1 down 0,1", InputOp::Down, "0,1", {0, 1}},
      {"at 1 up 1,0", InputOp::Up, "1,0", {1, 0}},
      {"at 1 hold .75,.5 3", InputOp::Hold, ".75,.5", {0.75f, 0.5f}},
      {"at 1 drag 0.1,0.2 to 0.9,0.8 over 2", InputOp::Drag, "0.1,0.2", {0.1f, 0.2f}},
  };
  for (const Case& k : cases) {
    const InputCommand c = only(k.line);
    EXPECT_EQ(c.op, k.op) << k.line;
    EXPECT_EQ(c.target.kind, InputTarget::Kind::Point) << k.line;
    // An exact comparison, so a parsed 0.1 must give the very same float as the literal 0.1f.
    EXPECT_EQ(c.target.point, k.point) << k.line;
    EXPECT_EQ(c.target.text, k.text) << k.line;
  }
  // The loop looks only at where the drag starts; its end is checked here.
  const InputCommand d = only("at 1 drag 0.1,0.2 to 0.9,0.8 over 2");
  EXPECT_EQ(d.to.kind, InputTarget::Kind::Point);
  EXPECT_EQ(d.to.point, vec2(0.9f, 0.8f));
  const InputCommand q = only("at 1 tap \"0.5,0.5\"");
  EXPECT_EQ(q.target.kind, InputTarget::Kind::Object);
  EXPECT_EQ(q.target.name, "0.5,0.5");
}

TEST(InputScriptParse, CommentsBlankLinesAndLineNumbers) {
  const std::string text =
      "# the title\n"
      "\n"
      "at 1 tap Play   # the big button\r\n"
      "   \t\n"
      "at 1 tap Play\n"
      "at 2.5 key left down";  // no newline at the end
  InputScriptParse p = parseInputScript(text, "title.txt");
  // The text after << is built only when the check fails, so errors[0] is not read from an empty
  // list.
  ASSERT_TRUE(p.ok()) << p.errors[0].message();
  ASSERT_EQ(p.script.commands.size(), 3u);
  EXPECT_EQ(p.script.commands[0].line, 3);
  EXPECT_EQ(p.script.commands[0].target.name, "Play");
  EXPECT_EQ(p.script.commands[1].line, 5);
  EXPECT_EQ(p.script.commands[2].line, 6);
  EXPECT_EQ(p.script.file, "title.txt");
}

struct BadLine {
  std::string line;
  std::string reason;  // part of the error
};

// Adds nothing to the base class; it ties the test to its table. Each row runs as its own test, so
// one failing row does not hide the others.
class InputScriptBadLine : public ::testing::TestWithParam<BadLine> {};

// Each bad line comes after one good line, so the error must name line 2.
TEST_P(InputScriptBadLine, IsRefusedWithItsLineAndWhy) {
  const BadLine& b = GetParam();
  InputScriptParse p = parseInputScript("at 1 tap Play\n" + b.line + "\n", "bad.txt");
  // Exactly one error: a line is reported for one fault, and the good line before it for none.
  ASSERT_EQ(p.errors.size(), 1u) << b.line;
  EXPECT_EQ(p.errors[0].line, 2) << b.line;
  EXPECT_NE(p.errors[0].reason.find(b.reason), std::string::npos) << b.line << " -> " << p.errors[0].reason;
  // rfind from position 0 can match only at the start, so this asks whether the message begins
  // with the file and line.
  EXPECT_EQ(p.errors[0].message().rfind("bad.txt:2: ", 0), 0u) << p.errors[0].message();
}

// The good line before each row is at time 1, so 0.5 goes back while the rows at 2 fail for their
// own reason. A point is split at its first comma: "0.5,0.5,0.5" leaves "0.5,0.5" as a bad Y, and
// "0.5," leaves an empty one. Key names are matched by case, so Escape is refused where escape is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptBadLine,
    ::testing::Values(BadLine{"tap Play", "starts with \"at TIME\""},
                      BadLine{"at", "missing the time"},
                      BadLine{"at 2", "missing the command"},
                      BadLine{"at 2 jump Play", "unknown command \"jump\""},
                      BadLine{"at x2 tap Play", "bad time \"x2\""},
                      BadLine{"at -1 tap Play", "bad time \"-1\""},
                      BadLine{"at nan tap Play", "bad time \"nan\""},
                      BadLine{"at 0.5 tap Play", "goes back before 1 of line 1"},
                      BadLine{"at 2 tap", "tap needs a target"},
                      BadLine{"at 2 tap \"\"", "empty target"},
                      BadLine{"at 2 tap @", "no method name"},
                      BadLine{"at 2 tap @(1)", "no method name"},
                      BadLine{"at 2 tap @OnDown(", "write @Method or @Method(ARG)"},
                      BadLine{"at 2 tap @OnDown()", "write @Method or @Method(ARG)"},
                      BadLine{"at 2 tap @OnDown(1", "write @Method or @Method(ARG)"},
                      BadLine{"at 2 tap @OnDown(1))", "write @Method or @Method(ARG)"},
                      BadLine{"at 2 tap $Script", "write $Script.field"},
                      BadLine{"at 2 tap $.field", "write $Script.field"},
                      BadLine{"at 2 tap $Script.", "write $Script.field"},
                      BadLine{"at 2 tap $S.list[x]", "bad list index"},
                      BadLine{"at 2 tap $S.list[-1]", "bad list index"},
                      BadLine{"at 2 tap $S.list[1", "bad list index"},
                      BadLine{"at 2 tap $S.[1]", "no field name"},
                      BadLine{"at 2 tap Play now", "unexpected \"now\""},
                      BadLine{"at 2 tap \"Play", "quote is not closed"},
                      BadLine{"at 2 hold Play", "missing how many seconds"},
                      BadLine{"at 2 hold Play long", "bad hold time \"long\""},
                      BadLine{"at 2 hold Play -3", "bad hold time"},
                      BadLine{"at 2 drag Hose Fire over 1", "drag needs \"to"},
                      BadLine{"at 2 drag Hose to", "missing where the drag goes"},
                      BadLine{"at 2 drag Hose to Fire", "drag needs \"over SECONDS\""},
                      BadLine{"at 2 drag Hose to Fire in 1", "drag needs \"over SECONDS\""},
                      BadLine{"at 2 drag Hose to Fire over", "missing how many seconds"},
                      BadLine{"at 2 drag Hose to 0.5,1.5 over 1", "bad screen point \"1.5\""},
                      BadLine{"at 2 drag Hose to 0.5, over 1", "bad screen point \"\""},
                      BadLine{"at 2 drag \"\" to Fire over 1", "empty target"},
                      BadLine{"at 2 point 0.5", "missing Y"},
                      BadLine{"at 2 point 1.01 0", "bad screen point \"1.01\""},
                      BadLine{"at 2 point 0.5 half", "bad screen point \"half\""},
                      BadLine{"at 2 tap 0.5,1.5", "bad screen point \"1.5\""},
                      BadLine{"at 2 hold 2,0.5 1", "bad screen point \"2\""},
                      BadLine{"at 2 down 0.5,", "bad screen point \"\""},
                      BadLine{"at 2 up 0.5,0.5,0.5", "bad screen point \"0.5,0.5\""},
                      BadLine{"at 2 key up down", "left, right or escape"},
                      BadLine{"at 2 key Escape down", "left, right or escape"},
                      BadLine{"at 2 key left pressed", "down or up"},
                      BadLine{"at 2 key left", "missing down or up"}));

TEST(InputScriptParse, EveryBadLineIsReportedAndAGoodOneAfterABadOneStillCounts) {
  InputScriptParse p = parseInputScript("at 3 tap A\nat 1 bogus\nat 2 tap B\nat 2 tap\n", "f.txt");
  ASSERT_EQ(p.errors.size(), 3u);
  EXPECT_EQ(p.errors[0].line, 2);
  EXPECT_NE(p.errors[0].reason.find("unknown command"), std::string::npos);
  EXPECT_EQ(p.errors[1].line, 3);  // 2 after 3: backwards
  EXPECT_NE(p.errors[1].reason.find("goes back before 3 of line 1"), std::string::npos);
  EXPECT_EQ(p.errors[2].line, 4);
  EXPECT_FALSE(p.ok());
}

TEST(InputScriptLoad, ReadsAFileAndRefusesOneThatCannotBeRead) {
  const std::string path = testing::TempDir() + "input_script_test.txt";
  {
    // The inner block closes the stream, so the text is on disk before the load.
    std::ofstream out(path);
    out << "# taps\nat 0.5 tap Play\n";
  }
  InputScriptParse p = loadInputScript(path);
  // Removed before the checks, so a failing ASSERT leaves no file behind; the loop below also
  // needs this path to be gone.
  std::remove(path.c_str());
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.script.commands.size(), 1u);
  EXPECT_EQ(p.script.commands[0].line, 2);
  EXPECT_EQ(p.script.file, path);

  for (const std::string& bad : {path, testing::TempDir()}) {  // gone, and a folder
    InputScriptParse q = loadInputScript(bad);
    ASSERT_EQ(q.errors.size(), 1u) << bad;
    EXPECT_EQ(q.errors[0].line, 0);
    EXPECT_EQ(q.errors[0].message(), bad + ": cannot read the input script");
  }
}

TEST(InputScriptParse, AByteOrderMarkAtTheStartIsSkippedAndOneElsewhereIsShown) {
  // The literal is split because a hex escape takes every hex digit after it: joined, the "a" of
  // "at" would become part of \xBF.
  InputScriptParse p = parseInputScript("\xEF\xBB\xBF" "at 1 tap Play\n", "bom.txt");
  ASSERT_TRUE(p.ok()) << p.errors[0].message();
  ASSERT_EQ(p.script.commands.size(), 1u);
  EXPECT_EQ(p.script.commands[0].line, 1);
  EXPECT_EQ(p.script.commands[0].target.name, "Play");

  // Anywhere else it is a stray word, and the error writes its bytes out.
  p = parseInputScript("at 1 tap Play\n\xEF\xBB\xBF" "at 2 tap Play\n", "bom.txt");
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_EQ(p.errors[0].message(), "bom.txt:2: a command starts with \"at TIME\", not \"\\xEF\\xBB\\xBFat\"");
}

TEST(InputScriptParse, ALineOverTheLimitIsRefusedWithItsNumber) {
  // "at 1 tap " adds 9 bytes to a word already as long as the limit.
  const std::string longLine = "at 1 tap " + std::string(kMaxInputLineBytes, 'A');
  InputScriptParse p = parseInputScript("at 0 tap Play\n" + longLine + "\nat 2 tap Play\n", "long.txt");
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_EQ(p.errors[0].message(), "long.txt:2: the line is longer than 4096 bytes");
  EXPECT_EQ(p.script.commands.size(), 2u) << "the lines around it are read";
  // A word that fits is shown cut short in an error.
  p = parseInputScript("at 1 jump" + std::string(200, 'x'), "word.txt");
  ASSERT_EQ(p.errors.size(), 1u);
  // The unknown word is 204 bytes long, so a reason under 140 cannot hold it whole.
  EXPECT_LT(p.errors[0].reason.size(), 140u) << p.errors[0].reason;
  EXPECT_NE(p.errors[0].reason.find("...\""), std::string::npos) << p.errors[0].reason;
}

// A file at the size limit is read; one byte more, or a stream that never ends, is refused
// with the file and the line where the limit is reached, without reading on.
TEST(InputScriptLoad, AFileOverTheSizeLimitIsRefusedWithItsFileAndLine) {
  const std::string path = testing::TempDir() + "input_script_size.txt";
  const std::string line = "# " + std::string(1021, '-') + "\n";  // 1 KiB
  auto write = [&](size_t extra) {
    // Binary mode keeps each newline one byte on every platform; the sizes below depend on it.
    std::ofstream out(path, std::ios::binary);
    // The limit holds 1024 lines of 1 KiB. This writes 1023 and leaves the last for the tap, whose
    // 13 characters and newline are the 14 taken off its padding.
    for (size_t i = 0; i < kMaxInputScriptBytes / line.size() - 1; ++i) out << line;
    out << "at 1 tap Play" << std::string(line.size() - 14, ' ') << "\n" << std::string(extra, '#');
  };
  write(0);
  InputScriptParse p = loadInputScript(path);
  EXPECT_TRUE(p.ok()) << p.errors[0].message();
  EXPECT_EQ(p.script.commands.size(), 1u);
  write(1);
  p = loadInputScript(path);
  std::remove(path.c_str());
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_EQ(p.errors[0].message(), path + ":1025: the input script goes on past 1048576 bytes (a script is at most 1 MiB)");
  // The tap lies within the limit, yet nothing of a refused file is kept.
  EXPECT_TRUE(p.script.commands.empty());

  if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  p = loadInputScript("/dev/zero");
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_EQ(p.errors[0].message(), "/dev/zero:1: the input script goes on past 1048576 bytes (a script is at most 1 MiB)");
}
