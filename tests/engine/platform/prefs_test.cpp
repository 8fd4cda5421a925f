/*
 * Checks a preferences store that keeps integers and strings by key in one JSON file, prefs.json,
 * inside a data folder. A test opens a `Store` on a temporary folder, writes through it, then
 * compares the raw file, the log, the trace or a second `Store` on the same folder with what it
 * expects. Subclasses of `eng::FileCalls` sit between the store and the file system to count
 * reads, inject errors or act in the middle of a write. Order matters when reopening: a live store
 * locks its folder, so the earlier one has to be destroyed before the next can save.
 */
#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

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
  // `calls` is used for as long as the store lives, not just while it opens, so the tests declare
  // it before the `Store`. Quiet and capture are set before `Prefs` is made because opening
  // already reads the file and may log.
  explicit Store(const std::string& dir, eng::FileCalls& calls = eng::FileCalls::system()) {
    log.setQuiet(true);
    trace.capture(true);
    prefs = std::make_unique<Prefs>(dir, log, trace, calls);
  }
  eng::Log log;
  eng::Trace trace;
  // Declared after `log` and `trace`, so it is destroyed before them and never outlives what it
  // was given by reference. Resetting it alone plays the game quitting while the log stays
  // readable.
  std::unique_ptr<Prefs> prefs;
  Prefs* operator->() { return prefs.get(); }
};

// Directory order is unspecified, so the names are sorted to compare with a fixed list. Every
// entry is listed, which makes a forgotten temporary file show up as a failure.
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
    // The scope closes this store before the folder is listed and reopened, so the checks below
    // see what reached the disk, not what was in memory.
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
  // HouseComplete, Max, Min, Name, Kind and Bytes: Kind was written twice, as a string and then as
  // an integer, and still counts once.
  EXPECT_EQ(doc.size(), 6u);
  EXPECT_EQ(doc["HouseComplete"], 1);

  Store again(dir.path());
  EXPECT_EQ(again.log.errorCount(), 0);
  EXPECT_EQ(again->GetInt("HouseComplete"), 1);
  EXPECT_EQ(again->GetInt("Max"), INT_MAX);
  EXPECT_EQ(again->GetInt("Min"), INT_MIN);
  EXPECT_EQ(again->GetString("Name"), "Fire \"truck\"\n");
  EXPECT_EQ(again->GetInt("Kind"), 3);
  // The byte 0xFF cannot occur in UTF-8; it comes back as the three bytes EF BF BD, the encoding
  // of the replacement character U+FFFD.
  EXPECT_EQ(again->GetString("Bytes"), "a\xEF\xBF\xBD");
  EXPECT_EQ(again->GetString("Kind", "none"), "none") << "an integer does not read as a string";
  EXPECT_EQ(again->GetInt("Name", -1), -1) << "a string does not read as an integer";
}

TEST(Prefs, EveryWriteIsTracedAndOnDiskBeforeItReturns) {
  TempFolder dir;
  Store s(dir.path());
  s->SetInt("HouseComplete", 1);
  // Read while the store is still open: a save put off until closing would fail here.
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "prefs.json"))["HouseComplete"], 1);
  s->SetString("SelectedName", "boat");
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "prefs.json"))["SelectedName"], "boat");
  s->SetInt("HouseComplete", 1);  // the same value again is still a write the game made
  const auto& lines = s.trace.lines();
  ASSERT_EQ(lines.size(), 3u);
  // The pattern ends with the closing brace, so the value must be the last field, while whatever
  // stands before "ev" is left open.
  EXPECT_NE(lines[0].find(R"("ev":"pref","key":"HouseComplete","value":1})"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("ev":"pref","key":"SelectedName","value":"boat"})"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], lines[0]);
}

TEST(Prefs, AnEmptyDataFolderKeepsEverythingInMemory) {
  // Having no folder is a mode of its own, not a failed save: the path is empty, nothing counts as
  // unsaved, and the writes are still traced.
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
  // Becomes the test's name suffix through the generator below, so it must be unique in the table
  // and hold only characters GoogleTest accepts in a name.
  const char* what;
  std::string contents;
  const char* reason;  // part of the log line
};

// `depth` brackets (or objects) around a value.
std::string nested(int depth, bool objects) {
  // With depth 2 the result is [[1]] for lists and {"a":{"a":1}} for objects.
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += objects ? "{\"a\":" : "[";
    close += objects ? "}" : "]";
  }
  return open + "1" + close;
}

class PrefsUnreadableFile : public testing::TestWithParam<BadFile> {};

TEST_P(PrefsUnreadableFile, IsMovedAsideWithOneLogLineAndTheStoreStartsClean) {
  const BadFile& bad = GetParam();
  TempFolder dir;
  writeText(dir / "prefs.json", bad.contents);
  {
    Store s(dir.path());
    EXPECT_TRUE(s->values().empty());
    // An ASSERT, because the next lines index the first entry; the same pattern guards the other
    // uses of `lines()[0]`.
    ASSERT_EQ(s.log.lines().size(), 1u);
    EXPECT_EQ(s.log.errorCount(), 1);
    const std::string& line = s.log.lines()[0].text;
    EXPECT_NE(line.find(dir / "prefs.json"), std::string::npos) << line;
    EXPECT_NE(line.find(dir / "prefs.json.bad-1"), std::string::npos) << "says where it went: " << line;
    EXPECT_NE(line.find(bad.reason), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
    // The bad file is renamed away on opening, so the name stays free until the first write below
    // creates a new file.
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_EQ(readText(dir / "prefs.json.bad-1"), bad.contents) << "kept as it was";

    s->SetInt("lockOpen", 1);
  }
  Store again(dir.path());
  EXPECT_EQ(again.log.errorCount(), 0) << "the next write made a good file";
  EXPECT_EQ(again->GetInt("lockOpen"), 1);
  // One key only: nothing from the bad file finds its way into the new one.
  EXPECT_EQ(again->values().size(), 1u);
}

// An empty file is refused like broken text rather than read as an empty store, and 1e999 is
// refused because it overflows a double. The 50,000 levels would be a danger to a parser that
// recurses. In the last case the top level is also an array, yet the depth is the reason reported,
// so the depth check has to come first.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsUnreadableFile,
    testing::Values(BadFile{"Truncated", R"({"Volume": 1, "Mus)", "not valid JSON"},
                    BadFile{"NotJson", "Volume=1\n", "not valid JSON"},
                    BadFile{"Empty", "", "not valid JSON"},
                    BadFile{"Array", R"([1, 2])", "array, not an object"},
                    BadFile{"TopLevelString", R"("Volume")", "string, not an object"},
                    BadFile{"BeyondADouble", R"({"Volume": 1e999})", "not valid JSON"},
                    BadFile{"DeeplyNestedList", R"({"Volume": )" + nested(50'000, false) + "}", "more than 16 deep"},
                    BadFile{"DeeplyNestedObject", R"({"Volume": )" + nested(50'000, true) + "}", "more than 16 deep"},
                    BadFile{"DeeplyNestedTopLevel", nested(50'000, false), "more than 16 deep"}),
    [](const testing::TestParamInfo<BadFile>& i) { return std::string(i.param.what); });

// A store with one value that is not a store value beside good keys.
struct BadPrefEntry {
  const char* what;
  std::string value;   // JSON text of "TotalCoinsEarned"'s value
  const char* reason;  // part of the log line
};

class PrefsBadValue : public testing::TestWithParam<BadPrefEntry> {};

// Unlike the files above, this one parses as an object, so a bad entry costs only itself. The name
// ending in bad-1 is taken beforehand, which forces the copy to the next free number.
TEST_P(PrefsBadValue, IsLeftOutTheOtherKeysStayAndTheFileAsItWasIsCopiedBeside) {
  const BadPrefEntry& bad = GetParam();
  TempFolder dir;
  // Good keys stand on both sides of the bad one, so a loader that stopped at the first bad value
  // would lose HouseComplete and Name.
  const std::string contents = R"({"PoliceCarUnlock": 1, "TotalCoinsEarned": )" + bad.value +
                               R"(, "HouseComplete": 1, "Name": "boat"})";
  writeText(dir / "prefs.json", contents);
  writeText(dir / "prefs.json.bad-1", "an earlier copy");
  {
    Store s(dir.path());
    EXPECT_EQ(s->GetInt("PoliceCarUnlock"), 1) << "the unlocks stay";
    EXPECT_EQ(s->GetInt("HouseComplete"), 1);
    EXPECT_EQ(s->GetString("Name"), "boat");
    EXPECT_FALSE(s->HasKey("TotalCoinsEarned"));
    ASSERT_EQ(s.log.lines().size(), 1u);
    const std::string& line = s.log.lines()[0].text;
    EXPECT_NE(line.find(bad.reason), std::string::npos) << line;
    EXPECT_NE(line.find("\"TotalCoinsEarned\""), std::string::npos) << line;
    EXPECT_EQ(line.find("PoliceCarUnlock"), std::string::npos) << "names only what was left out: " << line;
    EXPECT_NE(line.find(dir / "prefs.json.bad-2"), std::string::npos) << "says where the copy is: " << line;
    EXPECT_EQ(readText(dir / "prefs.json.bad-1"), "an earlier copy") << "an earlier copy is never replaced";
    EXPECT_EQ(readText(dir / "prefs.json.bad-2"), contents) << "the file as it was";
    // No setter has run yet, so opening alone rewrote the file. Comparing parsed documents leaves
    // key order and spacing out of it.
    EXPECT_EQ(nlohmann::json::parse(readText(dir / "prefs.json")),
              nlohmann::json::parse(R"({"PoliceCarUnlock": 1, "HouseComplete": 1, "Name": "boat"})"))
        << "the file goes on with the good keys";
    EXPECT_FALSE(s->unsaved());
  }
  Store again(dir.path());
  EXPECT_EQ(again.log.errorCount(), 0) << "the next start finds a good file";
  EXPECT_EQ(again->GetInt("PoliceCarUnlock"), 1);
  // Listed while `again` is open: the second start made no further copy, and an open store keeps
  // no extra file in the folder.
  EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"prefs.json", "prefs.json.bad-1", "prefs.json.bad-2"}));
}

// 2147483648 and -2147483649 lie one step outside a 32-bit int. The thirty-digit number does not
// fit 64 bits, so the JSON library reads it as floating point and the message calls it a number
// instead of giving the range. Ten nested lists stay under the limit of 16, so the file parses and
// only that value is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsBadValue,
    testing::Values(BadPrefEntry{"Float", "1.5", "\"TotalCoinsEarned\" is number 1.5"},
                    BadPrefEntry{"Bool", "true", "\"TotalCoinsEarned\" is boolean"},
                    BadPrefEntry{"Null", "null", "\"TotalCoinsEarned\" is null"},
                    BadPrefEntry{"NestedObject", R"({"on": 1})", "\"TotalCoinsEarned\" is object"},
                    BadPrefEntry{"HugeInteger", "99999999999", "outside the integer range"},
                    BadPrefEntry{"JustAboveIntMax", "2147483648", "outside the integer range"},
                    BadPrefEntry{"JustBelowIntMin", "-2147483649", "outside the integer range"},
                    BadPrefEntry{"BeyondSixtyFourBits", "123456789012345678901234567890", "\"TotalCoinsEarned\" is number"},
                    BadPrefEntry{"ShallowNestedList", nested(10, false), "is array [[[[[[[[[[1]]]]]]]]]], not"}),
    [](const testing::TestParamInfo<BadPrefEntry>& i) { return std::string(i.param.what); });

namespace {

// Counts what is read through it, and ends a read that goes on past `stopAt` as if the file
// ended there, so that a reader that never stops shows as a number, not a machine out of memory.
struct CountingCalls : eng::FileCalls {
  size_t bytesRead = 0;
  // With a limit of 1048576 bytes this is 8 MiB, far above what the tests allow, so a reader that
  // goes too far fails the check by a clear margin.
  size_t stopAt = 8 * eng::Prefs::kMaxFileBytes;
  ssize_t read(int fd, void* buf, size_t count) override {
    // Zero is how `read` reports the end of a file. The test comes before the read, so the count
    // can pass `stopAt` by at most one call.
    if (bytesRead >= stopAt) return 0;
    const ssize_t n = FileCalls::read(fd, buf, count);
    // A failed read returns -1, which would wrap to a huge number if it were cast and added.
    if (n > 0) bytesRead += static_cast<size_t>(n);
    return n;
  }
};

// Opens a FIFO for writing once `seconds` have passed without done(), freeing a reader
// blocked on opening it; timedOut() says whether it had to.
class FifoWatchdog {
 public:
  FifoWatchdog(std::string fifo, double seconds)
      : thread_([this, fifo = std::move(fifo), seconds] {
          // The steady clock does not move when the system time is set, so the wait keeps its
          // length.
          const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
          while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          // Entered with `done_` still false only when the time ran out. The loop repeats because
          // a reader may reach the FIFO later than the first try; `done()` ends it too.
          while (!done_) {
            timedOut_ = true;
            // Without O_NONBLOCK this open would itself block until a reader came, and the join in
            // the destructor could hang. Once it succeeds the reader's own open returns, so a
            // single success is enough.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails until a reader waits
            if (fd >= 0) {
              ::close(fd);
              break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
        }) {}
  // Setting the flag first lets either loop end within about one 10 ms sleep. The join is
  // required, since destroying a running `std::thread` terminates the program.
  ~FifoWatchdog() {
    done_ = true;
    thread_.join();
  }
  void done() { done_ = true; }
  bool timedOut() const { return timedOut_; }

 private:
  // Atomic because the test and the thread share them, and declared before `thread_` because
  // members are built in that order: the thread starts in the constructor and reads them at once.
  std::atomic<bool> done_{false}, timedOut_{false};
  std::thread thread_;
};

struct NotAFile {
  const char* what;
  // Puts the odd thing at the given path; it runs before the store is opened.
  std::function<void(const std::string& path)> make;
  const char* reason;  // part of the log line
};

class PrefsNotAStoreFile : public testing::TestWithParam<NotAFile> {};

}  // namespace

TEST_P(PrefsNotAStoreFile, IsMovedAsideUnreadWithoutWaitingAndTheGameSavesAgain) {
  const NotAFile& bad = GetParam();
  TempFolder dir;
  const std::string file = dir / "prefs.json";
  bad.make(file);
  CountingCalls calls;
  // Started after the file exists and before the store opens, since a plain open of a FIFO for
  // reading waits for a writer and would hang the whole test run.
  FifoWatchdog watchdog(file, 5.0);
  Store s(dir.path(), calls);
  watchdog.done();
  EXPECT_FALSE(watchdog.timedOut()) << "the start waited on the file";
  // One byte past the limit is enough to tell a file that is too long from one of exactly the
  // limit.
  EXPECT_LE(calls.bytesRead, Prefs::kMaxFileBytes + 1) << "read no further than a store can reach";
  EXPECT_TRUE(s->values().empty());
  ASSERT_EQ(s.log.lines().size(), 1u);
  const std::string& line = s.log.lines()[0].text;
  EXPECT_NE(line.find(bad.reason), std::string::npos) << line;
  EXPECT_NE(line.find(dir / "prefs.json.bad-1"), std::string::npos) << line;
  // `symlink_status` does not follow links, so for the link case this checks that the link itself
  // was moved.
  EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.json.bad-1"))) << "kept beside, as it was";

  s->SetInt("HouseComplete", 1);
  EXPECT_FALSE(s->unsaved());
  // Again without following links: the save must have made a new regular file rather than written
  // through to a device.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  EXPECT_EQ(nlohmann::json::parse(readText(file))["HouseComplete"], 1);
}

// A FIFO can block its reader, and /dev/zero never ends. The link is reported as a character
// device, so the kind is judged by its target. The long file is valid JSON, 8 bytes followed by
// 1048576 spaces, so its length is the sole reason to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsNotAStoreFile,
    testing::Values(
        NotAFile{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << std::strerror(errno); },
                 "a FIFO, not a regular file"},
        NotAFile{"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
                 "a character device, not a regular file"},
        NotAFile{"Folder", [](const std::string& p) { fs::create_directory(p); }, "a folder, not a regular file"},
        NotAFile{"LongerThanTheLimit",
                 [](const std::string& p) { writeText(p, R"({"A": 1})" + std::string(Prefs::kMaxFileBytes, ' ')); },
                 "longer than 1048576 bytes"}),
    [](const testing::TestParamInfo<NotAFile>& i) { return std::string(i.param.what); });

TEST(Prefs, AFileOfExactlyTheLimitIsRead) {
  TempFolder dir;
  const std::string head = R"({"A": 1})";
  // 8 bytes of JSON and 1048568 spaces make exactly 1048576; white space after the value is valid
  // JSON.
  writeText(dir / "prefs.json", head + std::string(Prefs::kMaxFileBytes - head.size(), ' '));
  Store s(dir.path());
  EXPECT_EQ(s.log.errorCount(), 0);
  EXPECT_EQ(s->GetInt("A"), 1);
}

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
  // A second form of temporary name, with a suffix after the .tmp; both leftovers must be gone by
  // the time the next write has finished.
  writeText(dir / "prefs.json.tmp-4242-0-00beef", R"({"A": 3)");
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
  // Written before the reader starts, so the file exists from its first look onwards.
  s->SetInt("n", 0);
  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, torn{0}, lastSeen{0}, wentBack{0};
  std::thread reader([&] {
    while (!done) {
      const std::string text = readText(file);
      ++reads;
      try {
        const auto doc = nlohmann::json::parse(text);
        // `at` throws when the key is missing, and the handler below counts that as a torn file.
        const int n = doc.at("n");
        // The blob is written first, then the counter: a whole file has them agree or the blob
        // one ahead.
        if (doc.contains("blob")) {
          // The blob is 20,000 copies of one letter followed by its round number: round 27 gives
          // 'b' 20,000 times, as 27 % 26 is 1, and then "27". Cutting off the letters leaves the
          // number, from which the whole blob is rebuilt and compared.
          const std::string blob = doc["blob"];
          const int b = std::stoi(blob.substr(20'000));
          if (blob != std::string(20'000, 'a' + b % 26) + std::to_string(b) || (b != n && b != n + 1)) ++torn;
        } else if (n != 0) {
          // Without a blob only the very first file is valid, and its counter is 0.
          ++torn;
        }
        // A counter that falls would mean an older file had come back after a newer one.
        if (n < lastSeen) ++wentBack;
        lastSeen = n;
      } catch (const std::exception&) {
        // Broken JSON, a wrong type, a blob that is too short and a bad number all throw types
        // derived from `std::exception`, so each counts as torn.
        ++torn;
      }
    }
  });
  // Writes go on until the reader has looked often enough to catch a half-written file
  // (a busy machine may schedule it rarely), within a bound.
  for (int i = 1; i <= 100 || (reads < 150 && i <= 3000); ++i) {
    // The blob has to go first. In round 5 the reader may then see blob 5 with counter 4, which it
    // accepts; the other order would give blob 4 with counter 5, which it counts as torn.
    s->SetString("blob", std::string(20'000, 'a' + i % 26) + std::to_string(i));
    s->SetInt("n", i);
  }
  // The join comes before the counters are checked, so they are final, and before the store and
  // folder go away under the reader.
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
  // The parent of this folder is a plain file, so creating the folder fails for every user, the
  // superuser included.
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
  // This one write must also make the missing folders and carry Name, whose own write failed
  // earlier.
  s->SetInt("HouseComplete", 1);  // unchanged, but memory still holds unsaved writes
  EXPECT_FALSE(s->unsaved());
  EXPECT_EQ(s.log.errorCount(), 1);
  // A store that was still alive would hold the lock, and `again` would be locked out.
  s.prefs.reset();  // the game quits; the next start reads what it saved
  Store again(dataDir);
  EXPECT_FALSE(again->lockedOut());
  EXPECT_EQ(again->GetInt("HouseComplete"), 1);
  EXPECT_EQ(again->GetString("Name"), "x");
}

TEST(Prefs, AReadOnlyFolderDoesNotCrashAndLeavesTheOldFile) {
  TempFolder dir;
  {
    Store s(dir.path());
    s->SetInt("A", 1);
  }
  // Read and execute without write: the stored file can still be opened, but nothing can be
  // created or renamed in the folder.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<std::string> folders;
  if (geteuid() != 0) folders.push_back(dir.path());  // the superuser writes there anyway
  // The kernel's own folder, where no one can create a file, so the case runs for every user.
  if (fs::is_directory("/sys")) folders.push_back("/sys");
  ASSERT_FALSE(folders.empty());
  for (const auto& folder : folders) {
    Store s(folder);
    // Opening a folder that cannot be written is no error; the first write is what logs.
    EXPECT_EQ(s.log.errorCount(), 0) << folder;
    s->SetInt("A", 2);
    EXPECT_EQ(s.log.errorCount(), 1) << folder;
    EXPECT_EQ(s->GetInt("A"), 2) << folder;
    EXPECT_TRUE(s->unsaved()) << folder;
  }
  // Entries cannot be removed from a folder without write permission, so it is given back before
  // `dir` goes.
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "prefs.json"))["A"], 1);
}

// ------------------------------------------------------------------ the file system misbehaving

namespace {

// The file-system seam with faults on demand: a failing open or read of one file, a file
// system without locks, and hooks that act in the middle of a write as another program would.
struct FaultyCalls : eng::FileCalls {
  enum class Fault { None, Open, Read };
  Fault fault = Fault::None;
  // Only this path fails, so the folder and the temporary files keep working and a test can tell a
  // read failure from a write failure.
  std::string faultPath;
  int faultErrno = 0;
  int flockErrno = 0;  // nonzero: flock fails with it
  std::function<void(const char* path, int flags)> onCreate;  // once, before a file is created
  std::function<void()> onWrite;                               // once, before a write
  std::map<int, std::string> paths;                            // open descriptors

  int open(const char* path, int flags, mode_t mode) override {
    // The hook runs before the real open, when the caller has already settled on the name.
    // `std::exchange` empties it before the call, so a second attempt is not disturbed again.
    if ((flags & O_CREAT) && onCreate) std::exchange(onCreate, nullptr)(path, flags);
    if (fault == Fault::Open && path == faultPath) {
      errno = faultErrno;
      return -1;
    }
    const int fd = FileCalls::open(path, flags, mode);
    // `read` is given only a descriptor, so the path is remembered here to find out whether the
    // fault applies.
    if (fd >= 0) paths[fd] = path;
    return fd;
  }
  ssize_t read(int fd, void* buf, size_t count) override {
    if (fault == Fault::Read && paths[fd] == faultPath) {
      errno = faultErrno;
      return -1;
    }
    return FileCalls::read(fd, buf, count);
  }
  ssize_t write(int fd, const void* buf, size_t count) override {
    if (onWrite) std::exchange(onWrite, nullptr)();
    return FileCalls::write(fd, buf, count);
  }
  int close(int fd) override {
    // The kernel reuses descriptor numbers, so the entry goes together with its descriptor.
    paths.erase(fd);
    return FileCalls::close(fd);
  }
  int flock(int fd, int operation) override {
    if (flockErrno) {
      errno = flockErrno;
      return -1;
    }
    return FileCalls::flock(fd, operation);
  }
};

// A store of a few keys, as an earlier run of the game left it.
void writeStore(const TempFolder& dir) {
  // Destroyed on return, which releases the folder for the store the test opens next.
  Store s(dir.path());
  s->SetInt("Volume", 1);
  s->SetInt("PoliceCarUnlock", 1);
  s->SetInt("HouseComplete", 1);
  s->SetString("Name", "boat");
}

struct ReadFault {
  const char* what;
  FaultyCalls::Fault fault;
  int err;
};

class PrefsReadFault : public testing::TestWithParam<ReadFault> {};

}  // namespace

// Here the contents are unknown rather than bad, so the file must be neither moved aside nor
// overwritten. The fault is set before opening, lasts through two writes and is lifted for the
// third, which first reads the file and then lays this run's writes over it.
TEST_P(PrefsReadFault, KeepsTheFilePlaysOnAndMergesItAtTheNextWriteThatCanRead) {
  const ReadFault& f = GetParam();
  TempFolder dir;
  writeStore(dir);
  const std::string stored = readText(dir / "prefs.json");

  FaultyCalls calls;
  calls.fault = f.fault;
  calls.faultPath = dir / "prefs.json";
  calls.faultErrno = f.err;
  Store s(dir.path(), calls);
  ASSERT_EQ(s.log.lines().size(), 1u);
  const std::string& line = s.log.lines()[0].text;
  EXPECT_NE(line.find("could not be read"), std::string::npos) << line;
  EXPECT_NE(line.find(std::strerror(f.err)), std::string::npos) << "says why: " << line;
  EXPECT_NE(line.find("kept"), std::string::npos) << line;
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"prefs.json"}) << "nothing is moved aside";

  // While the file still cannot be read, a write must not replace it with a near-empty store.
  s->SetInt("Music", 0);
  EXPECT_EQ(s->GetInt("Music"), 0) << "the game plays on with the value in memory";
  EXPECT_TRUE(s->unsaved());
  // Compared as raw text, so even a rewrite with the same values in another layout would fail.
  EXPECT_EQ(readText(dir / "prefs.json"), stored);
  EXPECT_EQ(s.log.errorCount(), 2) << "one line more for the run of writes that could not be saved";
  s->SetInt("Volume", 0);
  EXPECT_EQ(s.log.errorCount(), 2);

  calls.fault = FaultyCalls::Fault::None;  // the passing trouble is over
  s->SetInt("lockOpen", 1);
  EXPECT_FALSE(s->unsaved());
  EXPECT_EQ(s->GetInt("PoliceCarUnlock"), 1) << "the stored keys are known again";
  EXPECT_EQ(s->GetString("Name"), "boat");
  const auto doc = nlohmann::json::parse(readText(dir / "prefs.json"));
  // Volume is 0 because this run's write wins over the stored 1; PoliceCarUnlock, HouseComplete
  // and Name come from the file, Music and lockOpen from this run.
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"Volume": 0, "PoliceCarUnlock": 1, "HouseComplete": 1, "Name": "boat",
                                           "Music": 0, "lockOpen": 1})"))
      << "the stored keys, under the writes of this run";
  EXPECT_EQ(s.log.errorCount(), 2);
}

// The fault stays in place on each call, so a reader that retried EAGAIN without a bound would
// never return from opening.
INSTANTIATE_TEST_SUITE_P(Table, PrefsReadFault,
                         testing::Values(ReadFault{"TooManyOpenFiles", FaultyCalls::Fault::Open, EMFILE},
                                         ReadFault{"NoPermission", FaultyCalls::Fault::Open, EACCES},
                                         ReadFault{"NoMemory", FaultyCalls::Fault::Open, ENOMEM},
                                         ReadFault{"InputOutputError", FaultyCalls::Fault::Read, EIO},
                                         ReadFault{"InterruptedForGood", FaultyCalls::Fault::Read, EAGAIN}),
                         [](const testing::TestParamInfo<ReadFault>& i) { return std::string(i.param.what); });

TEST(Prefs, ASecondCopyOnTheSameFolderPlaysOnWithoutSavingUntilTheFirstHasGone) {
  TempFolder dir;
  writeStore(dir);
  // The first to open gets the lock. `flock` locks belong to the open file description, so two
  // stores in one process exclude each other just as two processes would.
  Store first(dir.path());
  Store second(dir.path());
  EXPECT_EQ(first.log.errorCount(), 0);
  ASSERT_EQ(second.log.lines().size(), 1u);
  EXPECT_NE(second.log.lines()[0].text.find("already running"), std::string::npos) << second.log.lines()[0].text;
  EXPECT_TRUE(second->lockedOut());
  EXPECT_EQ(second->GetInt("PoliceCarUnlock"), 1) << "the second copy reads the store";

  second->SetInt("fromSecond", 1);
  first->SetInt("fromFirst", 2);
  second->SetInt("HouseComplete", 0);
  EXPECT_TRUE(second->unsaved());
  auto doc = nlohmann::json::parse(readText(dir / "prefs.json"));
  EXPECT_FALSE(doc.contains("fromSecond")) << "only the first copy writes";
  EXPECT_EQ(doc["fromFirst"], 2);
  // The second copy set this to 0, but only in its own memory.
  EXPECT_EQ(doc["HouseComplete"], 1);
  EXPECT_EQ(second.log.errorCount(), 1) << "said once";

  first.prefs.reset();  // the first copy quits
  // Each write tries for the lock again. This one gets it, reads what the first copy left and puts
  // its own earlier writes on top: HouseComplete becomes 0 while fromFirst stays 2.
  second->SetInt("later", 3);
  EXPECT_FALSE(second->lockedOut());
  EXPECT_FALSE(second->unsaved());
  doc = nlohmann::json::parse(readText(dir / "prefs.json"));
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"Volume": 1, "PoliceCarUnlock": 1, "HouseComplete": 0, "Name": "boat",
                                           "fromFirst": 2, "fromSecond": 1, "later": 3})"))
      << "the first copy's writes, under the second's";
  EXPECT_EQ(second->GetInt("fromFirst"), 2);
}

TEST(Prefs, TwoWritersWithoutALockNeverTearTheFile) {
  // A file system without locks: two copies both write. One copy's write starts, the other's
  // runs whole in the middle of it; each has a temporary file of its own, so the later rename
  // leaves one whole store.
  TempFolder dir;
  FaultyCalls firstCalls, secondCalls;
  // With ENOLCK neither store may count as locked out; both have to go on saving, without an error
  // line.
  firstCalls.flockErrno = secondCalls.flockErrno = ENOLCK;
  Store first(dir.path(), firstCalls);
  Store second(dir.path(), secondCalls);
  second->SetString("long", std::string(500, 'x'));
  // Fires inside the first store's write, before its bytes go out, so the second store's file is
  // finished and renamed before the first one's. Its 1000-character value makes that store the
  // longer one, so a shared temporary file could show up as a leftover tail.
  firstCalls.onWrite = [&] { second->SetString("long", std::string(1000, 'y')); };
  first->SetInt("short", 1);
  EXPECT_EQ(first.log.errorCount(), 0);
  EXPECT_EQ(second.log.errorCount(), 0);
  EXPECT_EQ(readText(dir / "prefs.json"), first->serialise());
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"prefs.json"});
}

TEST(Prefs, ALinkAtATemporaryNameIsNeverFollowed) {
  TempFolder dir;
  writeText(dir / "victim", "precious");
  // A link left at the name earlier versions wrote to, and one planted at the very name a
  // write picks, just before it creates the file.
  fs::create_symlink(dir / "victim", dir / "prefs.json.tmp");
  FaultyCalls calls;
  // Runs once, so the name is free when the store picks it and taken by a link when it creates the
  // file; the write must still succeed without an error line.
  calls.onCreate = [&](const char* path, int) { fs::create_symlink(dir / "victim", path); };
  Store s(dir.path(), calls);
  s->SetInt("A", 1);
  EXPECT_EQ(s.log.errorCount(), 0);
  EXPECT_EQ(readText(dir / "victim"), "precious");
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "prefs.json"))["A"], 1);
  // Renaming a planted link into place would leave the victim unchanged and yet make the store a
  // link to it.
  EXPECT_FALSE(fs::is_symlink(dir / "prefs.json"));
  // The mask can be read only by setting it, so it is put back at once; it belongs to the whole
  // process.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A mask of 022 gives 0644 and one of 077 gives 0600: the saved file has ordinary permissions,
  // whatever the temporary file was created with.
  EXPECT_EQ(fs::status(dir / "prefs.json").permissions(), fs::perms(0644 & ~mask));
}
