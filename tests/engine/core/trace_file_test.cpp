// The trace file: each line is on the file as soon as it happens, and a write that fails is
// reported, not lost.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/trace.h"
#include "tests/engine/platform/temp_folder.h"

using eng::Trace;
using rt::test::readText;
using rt::test::TempFolder;

TEST(TraceFile, EachLineIsOnTheFileAsItHappens) {
  TempFolder dir;
  Trace trace;
  ASSERT_TRUE(trace.open(dir / "t.jsonl"));
  trace.setClock(1.5);
  trace.event("scene", {{"index", 7}, {"name", "Loading"}});
  // Read while the trace is still open: a crash now would leave this much.
  const std::string first = "{\"t\":1.500,\"ev\":\"scene\",\"index\":7,\"name\":\"Loading\"}\n";
  EXPECT_EQ(readText(dir / "t.jsonl"), first);
  trace.event("quit");
  EXPECT_EQ(readText(dir / "t.jsonl"), first + "{\"t\":1.500,\"ev\":\"quit\"}\n");
  EXPECT_EQ(trace.writeError(), "");
}

TEST(TraceFile, AFullDiskIsReportedAtTheFirstLine) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Trace trace;
  ASSERT_TRUE(trace.open("/dev/full"));
  EXPECT_EQ(trace.writeError(), "") << "opening succeeds; the disk is full only for writes";
  trace.event("scene", {{"index", 0}});
  EXPECT_EQ(trace.writeError(), "No space left on device");
  trace.event("scene", {{"index", 1}});  // no further tries, no crash
  EXPECT_EQ(trace.writeError(), "No space left on device");
}
