// The browser build's stand-ins for the standard forms its C++ library lacks
// (engine/core/std_compat.h), held here to the standard library's own results.
#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/std_compat.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

template <class T>
std::string standardText(T v) {
  char b[64];
  // Without a format argument to_chars writes the shortest text that reads back to the same value.
  // It adds no terminating zero, so the string is cut at r.ptr.
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

template <class T>
std::string standInText(T v) {
  char b[64];
  const auto r = eng::compat::floatToChars(b, b + sizeof b, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(b, r.ptr);
}

// Copies the bits with memcpy, since reading them through a pointer of another type would be
// undefined. A float takes the low 32 of the 64 bits.
template <class T>
T fromBits(uint64_t bits) {
  T v;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&v, &bits, 8);
  } else {
    const auto b = static_cast<uint32_t>(bits);
    std::memcpy(&v, &b, 4);
  }
  return v;
}

template <class T>
void expectSameParse(const std::string& text) {
  T standard = T(-7), standIn = T(-7);  // from_chars leaves the value alone on a failure
  const auto a = std::from_chars(text.data(), text.data() + text.size(), standard);
  const auto b = eng::compat::floatFromChars(text.data(), text.data() + text.size(), standIn);
  EXPECT_EQ(static_cast<int>(b.ec), static_cast<int>(a.ec)) << '"' << text << '"';
  EXPECT_EQ(b.ptr - text.data(), a.ptr - text.data()) << '"' << text << '"';
  // NaN is unequal even to itself, so it needs a check of its own.
  if (std::isnan(standard))
    EXPECT_TRUE(std::isnan(standIn)) << '"' << text << '"';
  else
    EXPECT_EQ(standIn, standard) << '"' << text << '"';
}

}  // namespace

// The values sit where formatting tends to differ: the change from plain to exponent form, the
// largest and smallest finite values, both zeros, and whole numbers at the limit of precision.
// 9007199254740993 is 2^53 + 1, which a double cannot hold and rounds to an even neighbour.
TEST(FloatTextStandIn, WritesWhatTheStandardWritesForChosenValues) {
  const std::vector<double> doubles = {0.1,  100,     1e20,  1e21,  1e22,   1e-7,   123456.789, 0.017, 1.0 / 3, -2.5,
                                       0.0,  -0.0,    1e15,  1e16,  123e18, 5e-324, 1.7976931348623157e308,
                                       2.2250738585072014e-308, 0.001, 0.0001, 9007199254740993.0, 1234567.0, 1e300,
                                       std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double v : doubles) EXPECT_EQ(standInText(v), standardText(v)) << "double " << v;
  const std::vector<float> floats = {0.1f, 100.f, 1e20f, 1e-7f, 0.017f, 1.f / 3, -2.5f, 0.f, 3.4028235e38f, 1e-45f,
                                     16777216.f, 0.5f, 0.25f, 1e10f, 123456.79f};
  for (float v : floats) EXPECT_EQ(standInText(v), standardText(v)) << "float " << v;
}

TEST(FloatTextStandIn, WritesWhatTheStandardWritesForRandomBitPatterns) {
  std::mt19937_64 random(20270104);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    const double d = fromBits<double>(bits);
    const float f = fromBits<float>(bits);
    // NaN patterns are left out. About one double in 2048 has the exponent of infinity and NaN,
    // some 10 of 20000, so the final count stays far above 19000 unless the loop skips too much.
    if (!std::isnan(d)) {
      ASSERT_EQ(standInText(d), standardText(d)) << "double bits " << bits;
      ++checked;
    }
    if (!std::isnan(f)) ASSERT_EQ(standInText(f), standardText(f)) << "float bits " << (bits & 0xffffffffu);
  }
  EXPECT_GT(checked, 19000);
}

TEST(FloatTextStandIn, ReportsATooSmallBuffer) {
  char b[4];
  // "123.456" needs seven characters and only four fit. As with std::to_chars, the returned
  // pointer must then be the end of the buffer.
  const auto r = eng::compat::floatToChars(b, b + sizeof b, 123.456);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, b + sizeof b);
}

// Where reading stops matters as much as the value: "1e" gives 1 and stops before the e, "0x1p3"
// gives 0 and stops at the x, while "+1" and " 1" are refused because from_chars skips neither
// plus sign nor space. "2e-310" fits a double but is too small for a float.
TEST(FloatTextStandIn, ReadsWhatTheStandardReads) {
  const std::vector<std::string> texts = {"1.5",   "-0.25", "1e5",  "1e",      "1e+",   ".5",    "5.",    "+1",     " 1",
                                          "",      "-",     ".",    "inf",     "-INF",  "infinity", "infinit", "nan",
                                          "nan(123)", "nan(", "1e400", "-1e400", "1e-400", "abc", "12abc", "0x1p3",
                                          "007",   "1.2.3", "4e-2x", "1E2",     "2e-310", "0.017", "-0"};
  for (const std::string& t : texts) {
    expectSameParse<double>(t);
    expectSameParse<float>(t);
  }
}

TEST(FloatTextStandIn, ReadsBackEveryTextItWrites) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 5000; ++i) {
    const double d = fromBits<double>(random());
    if (std::isnan(d)) continue;
    const std::string text = standInText(d);
    double back = 0;
    const auto r = eng::compat::floatFromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << text;
    // Exact equality is intended: the shortest text still has to identify one double.
    ASSERT_EQ(back, d) << text;
  }
}

TEST(RenameByCheck, MovesAFileOnlyWhereNoneIs) {
  rt::test::TempFolder dir;
  const std::string a = dir / "a", b = dir / "b", c = dir / "c";
  rt::test::writeText(a, "new");
  rt::test::writeText(b, "kept");
  // Cleared first, so that the EEXIST seen below must come from this call. The refused move has to
  // leave both files with their old contents.
  errno = 0;
  EXPECT_EQ(eng::compat::renameByCheck(a.c_str(), b.c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(rt::test::readText(b), "kept");
  EXPECT_EQ(rt::test::readText(a), "new");
  EXPECT_EQ(eng::compat::renameByCheck(a.c_str(), c.c_str()), 0);
  EXPECT_EQ(rt::test::readText(c), "new");
  EXPECT_FALSE(std::filesystem::exists(a));
}
