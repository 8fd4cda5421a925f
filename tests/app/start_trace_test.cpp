// What the start itself says about the data folder (a preferences file moved aside, values
// left out of it, another copy of the game running) reaches the trace, not only stderr.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/start.h"
#include "engine/platform/durable_file.h"
#include "game/game.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

// Makes a headless start on a data folder that is in some trouble and looks for the error line in
// the trace the start writes. Each StartLine row prepares the folder, startWorld runs with its
// trace going to a file beside it, and the file is read back as one JSON object a line. The
// trouble has to be in place before startWorld is called.
struct StartLine {
  const char* what;
  std::function<void(const std::string& dataDir)> prepare;
  const char* part;  // part of the error line
};

class StartWritesItsErrorsToTheTrace : public testing::TestWithParam<StartLine> {};

}  // namespace

TEST_P(StartWritesItsErrorsToTheTrace, AsALogLineOfTheFirstMoment) {
  const StartLine& c = GetParam();
  rt::test::TempFolder dir;
  const std::string data = dir / "data";
  std::filesystem::create_directory(data);
  // Declared out here so that the lock is still held while startWorld runs; that row's prepare is
  // null and must not be called.
  eng::durable::FolderLock otherCopy;
  if (std::string(c.what) == "AnotherCopyRunning")
    ASSERT_EQ(otherCopy.tryLock(data), eng::durable::FolderLock::State::Held);
  else
    c.prepare(data);

  rt::resetApplicationState();
  rt::app::Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = data;
  o.trace = dir / "trace.jsonl";
  int code = 0;
  auto world = rt::app::startWorld(o, rt::app::baseConfig(o), code);
  ASSERT_TRUE(world) << code;
  world->log().setQuiet(true);

  std::ifstream in(o.trace);
  int found = 0;
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    if (j["ev"] == "log" && j.value("level", "") == "error" &&
        j["text"].get<std::string>().find(c.part) != std::string::npos) {
      ++found;
      // Time 0: the line belongs to the start, before any frame has run.
      EXPECT_EQ(j["t"], 0) << line;
    }
  }
  // A count, not a flag, so that a line written twice fails too.
  EXPECT_EQ(found, 1) << "the start's error line, once";
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartWritesItsErrorsToTheTrace,
    testing::Values(
        StartLine{"FileMovedAside", [](const std::string& d) { rt::test::writeText(d + "/prefs.json", "{not json"); },
                  "Moved it to"},
        StartLine{"ValueLeftOut",
                  [](const std::string& d) { rt::test::writeText(d + "/prefs.json", R"({"TotalCoinsEarned": 1.5})"); },
                  "left out"},
        StartLine{"AnotherCopyRunning", nullptr, "Another copy of the game is already running"}),
    [](const testing::TestParamInfo<StartLine>& i) { return std::string(i.param.what); });
