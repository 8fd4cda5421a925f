#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "tests/engine/platform/temp_folder.h"

using eng::Prefs;
using rt::test::readText;
using rt::test::TempFolder;
using rt::test::writeText;
namespace fs = std::filesystem;

namespace {

// A store over a folder with its own log and trace, reopened at will.
struct Store {
  explicit Store(const std::string& dir) {
    log.setQuiet(true);
    trace.capture(true);
    prefs = std::make_unique<Prefs>(dir, log, trace);
  }
  eng::Log log;
  eng::Trace trace;
  std::unique_ptr<Prefs> prefs;
  Prefs* operator->() { return prefs.get(); }
};

std::vector<std::string> folderEntries(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(Prefs, WritesSurviveReopeningAndTheFileIsOneJsonObject) {
  TempFolder dir;
  {
    Store s(dir.path());
    EXPECT_EQ(s->GetInt("HouseComplete"), 0) << "an absent integer reads 0";
    EXPECT_EQ(s->GetInt("HouseComplete", 7), 7);
    EXPECT_FALSE(s->HasKey("HouseComplete"));
    s->SetInt("HouseComplete", 1);
    s->SetInt("Max", INT_MAX);
    s->SetInt("Min", INT_MIN);
    s->SetString("Name", "Fire \"truck\"\n");
    s->SetString("Kind", "was a string");
    s->SetInt("Kind", 3);  // a write replaces the value whatever its kind
    s->SetString("Bytes", "a\xff");  // not UTF-8: saved with a replacement character, no throw
    EXPECT_EQ(s.log.errorCount(), 0);
  }
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"prefs.json"}) << "no temporary file is left";
  const auto doc = nlohmann::json::parse(readText(dir / "prefs.json"));
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc.size(), 6u);
  EXPECT_EQ(doc["HouseComplete"], 1);

  Store again(dir.path());
  EXPECT_EQ(again.log.errorCount(), 0);
  EXPECT_EQ(again->GetInt("HouseComplete"), 1);
  EXPECT_EQ(again->GetInt("Max"), INT_MAX);
  EXPECT_EQ(again->GetInt("Min"), INT_MIN);
  EXPECT_EQ(again->GetString("Name"), "Fire \"truck\"\n");
  EXPECT_EQ(again->GetInt("Kind"), 3);
  EXPECT_EQ(again->GetString("Bytes"), "a\xEF\xBF\xBD");
  EXPECT_EQ(again->GetString("Kind", "none"), "none") << "an integer does not read as a string";
  EXPECT_EQ(again->GetInt("Name", -1), -1) << "a string does not read as an integer";
}

TEST(Prefs, EveryWriteIsTracedAndOnDiskBeforeItReturns) {
  TempFolder dir;
  Store s(dir.path());
  s->SetInt("HouseComplete", 1);
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "prefs.json"))["HouseComplete"], 1);
  s->SetString("SelectedName", "boat");
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "prefs.json"))["SelectedName"], "boat");
  s->SetInt("HouseComplete", 1);  // the same value again is still a write the game made
  const auto& lines = s.trace.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("ev":"pref","key":"HouseComplete","value":1})"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("ev":"pref","key":"SelectedName","value":"boat"})"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], lines[0]);
}

TEST(Prefs, AnEmptyDataFolderKeepsEverythingInMemory) {
  Store s("");
  s->SetInt("A", 2);
  s->SetString("B", "x");
  EXPECT_EQ(s->GetInt("A"), 2);
  EXPECT_EQ(s->GetString("B"), "x");
  EXPECT_EQ(s->filePath(), "");
  EXPECT_FALSE(s->unsaved());
  EXPECT_EQ(s.trace.lines().size(), 2u);
}

TEST(Prefs, AMissingFolderIsCreatedByTheFirstWrite) {
  TempFolder dir;
  const std::string nested = dir / "a/b/c";
  Store s(nested);
  EXPECT_FALSE(fs::exists(nested)) << "opening alone creates nothing";
  s->SetInt("A", 1);
  EXPECT_EQ(nlohmann::json::parse(readText(nested + "/prefs.json"))["A"], 1);
}

// ------------------------------------------------------------------ unreadable files

struct BadFile {
  const char* what;
  const char* contents;
  const char* reason;  // part of the log line
};

class PrefsUnreadableFile : public testing::TestWithParam<BadFile> {};

TEST_P(PrefsUnreadableFile, IsMovedAsideWithOneLogLineAndTheStoreStartsClean) {
  const BadFile& bad = GetParam();
  TempFolder dir;
  writeText(dir / "prefs.json", bad.contents);
  {
    Store s(dir.path());
    EXPECT_TRUE(s->values().empty());
    ASSERT_EQ(s.log.lines().size(), 1u);
    EXPECT_EQ(s.log.errorCount(), 1);
    const std::string& line = s.log.lines()[0].text;
    EXPECT_NE(line.find(dir / "prefs.json"), std::string::npos) << line;
    EXPECT_NE(line.find(dir / "prefs.json.bad-1"), std::string::npos) << "says where it went: " << line;
    EXPECT_NE(line.find(bad.reason), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_EQ(readText(dir / "prefs.json.bad-1"), bad.contents) << "kept as it was";

    s->SetInt("lockOpen", 1);
  }
  Store again(dir.path());
  EXPECT_EQ(again.log.errorCount(), 0) << "the next write made a good file";
  EXPECT_EQ(again->GetInt("lockOpen"), 1);
  EXPECT_EQ(again->values().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrefsUnreadableFile,
    testing::Values(BadFile{"Truncated", R"({"Volume": 1, "Mus)", "not valid JSON"},
                    BadFile{"NotJson", "Volume=1\n", "not valid JSON"},
                    BadFile{"Empty", "", "not valid JSON"},
                    BadFile{"Array", R"([1, 2])", "array, not an object"},
                    BadFile{"TopLevelString", R"("Volume")", "string, not an object"},
                    BadFile{"Float", R"({"Volume": 1.5})", "\"Volume\" is number 1.5"},
                    BadFile{"Bool", R"({"Volume": true})", "\"Volume\" is boolean"},
                    BadFile{"Null", R"({"Volume": null})", "\"Volume\" is null"},
                    BadFile{"NestedObject", R"({"Volume": {"on": 1}})", "\"Volume\" is object"},
                    BadFile{"HugeInteger", R"({"Volume": 99999999999})", "outside the integer range"},
                    BadFile{"JustAboveIntMax", R"({"Volume": 2147483648})", "outside the integer range"},
                    BadFile{"JustBelowIntMin", R"({"Volume": -2147483649})", "outside the integer range"},
                    BadFile{"BeyondSixtyFourBits", R"({"Volume": 123456789012345678901234567890})",
                            "\"Volume\" is number"}),
    [](const testing::TestParamInfo<BadFile>& i) { return std::string(i.param.what); });

TEST(Prefs, AFileMovedAsideNeverReplacesAnEarlierOne) {
  TempFolder dir;
  writeText(dir / "prefs.json.bad-1", "first");
  writeText(dir / "prefs.json", "second");
  Store s(dir.path());
  EXPECT_EQ(readText(dir / "prefs.json.bad-1"), "first");
  EXPECT_EQ(readText(dir / "prefs.json.bad-2"), "second");
  EXPECT_TRUE(s.log.containsPart("prefs.json.bad-2"));
}

// ------------------------------------------------------------------ interrupted writes

TEST(Prefs, ALeftoverTemporaryFileIsIgnoredAndTheOldFileIsWhole) {
  TempFolder dir;
  {
    Store s(dir.path());
    s->SetInt("A", 1);
  }
  // What a write that died half-way leaves behind.
  writeText(dir / "prefs.json.tmp", R"({"A": 2, "B")");
  {
    Store s(dir.path());
    EXPECT_EQ(s.log.errorCount(), 0);
    EXPECT_EQ(s->GetInt("A"), 1);
    EXPECT_FALSE(s->HasKey("B"));
    s->SetInt("B", 5);
  }
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"prefs.json"});
  Store s(dir.path());
  EXPECT_EQ(s->GetInt("A"), 1);
  EXPECT_EQ(s->GetInt("B"), 5);
}

TEST(Prefs, AReaderAtAnyMomentSeesTheOldOrTheNewFileWhole) {
  TempFolder dir;
  const std::string file = dir / "prefs.json";
  Store s(dir.path());
  s->SetInt("n", 0);
  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, torn{0}, lastSeen{0}, wentBack{0};
  std::thread reader([&] {
    while (!done) {
      const std::string text = readText(file);
      ++reads;
      try {
        const auto doc = nlohmann::json::parse(text);
        const int n = doc.at("n");
        // The blob is written first, then the counter: a whole file has them agree or the blob
        // one ahead.
        if (doc.contains("blob")) {
          const std::string blob = doc["blob"];
          const int b = std::stoi(blob.substr(20'000));
          if (blob != std::string(20'000, 'a' + b % 26) + std::to_string(b) || (b != n && b != n + 1)) ++torn;
        } else if (n != 0) {
          ++torn;
        }
        if (n < lastSeen) ++wentBack;
        lastSeen = n;
      } catch (const std::exception&) {
        ++torn;
      }
    }
  });
  // Writes go on until the reader has looked often enough to catch a half-written file
  // (a busy machine may schedule it rarely), within a bound.
  for (int i = 1; i <= 100 || (reads < 150 && i <= 3000); ++i) {
    s->SetString("blob", std::string(20'000, 'a' + i % 26) + std::to_string(i));
    s->SetInt("n", i);
  }
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(wentBack, 0);
  EXPECT_GE(reads, 150) << "the reader looked often enough to see a half-written file";
  EXPECT_EQ(s.log.errorCount(), 0);
}

// ------------------------------------------------------------------ failing writes

TEST(Prefs, AFailingWriteLogsOnceKeepsTheValueAndTheNextGoodWriteSavesEverything) {
  TempFolder dir;
  // The data folder cannot be made: a plain file sits where its parent should be.
  writeText(dir / "blocked", "a file, not a folder");
  const std::string dataDir = dir / "blocked/data";
  Store s(dataDir);
  s->SetInt("HouseComplete", 1);
  s->SetString("Name", "x");
  EXPECT_EQ(s.log.errorCount(), 1) << "one line for a run of failed writes";
  EXPECT_TRUE(s.log.containsPart("Preferences not saved"));
  EXPECT_TRUE(s->unsaved());
  EXPECT_EQ(s->GetInt("HouseComplete"), 1) << "the value stays in memory";
  EXPECT_EQ(s.trace.lines().size(), 2u) << "the game's writes are traced all the same";

  fs::remove(dir / "blocked");
  s->SetInt("HouseComplete", 1);  // unchanged, but memory still holds unsaved writes
  EXPECT_FALSE(s->unsaved());
  EXPECT_EQ(s.log.errorCount(), 1);
  Store again(dataDir);
  EXPECT_EQ(again->GetInt("HouseComplete"), 1);
  EXPECT_EQ(again->GetString("Name"), "x");
}

TEST(Prefs, AReadOnlyFolderDoesNotCrashAndLeavesTheOldFile) {
  TempFolder dir;
  {
    Store s(dir.path());
    s->SetInt("A", 1);
  }
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<std::string> folders;
  if (geteuid() != 0) folders.push_back(dir.path());  // the superuser writes there anyway
  // The kernel's own folder, where no one can create a file, so the case runs for every user.
  if (fs::is_directory("/sys")) folders.push_back("/sys");
  ASSERT_FALSE(folders.empty());
  for (const auto& folder : folders) {
    Store s(folder);
    EXPECT_EQ(s.log.errorCount(), 0) << folder;
    s->SetInt("A", 2);
    EXPECT_EQ(s.log.errorCount(), 1) << folder;
    EXPECT_EQ(s->GetInt("A"), 2) << folder;
    EXPECT_TRUE(s->unsaved()) << folder;
  }
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "prefs.json"))["A"], 1);
}
