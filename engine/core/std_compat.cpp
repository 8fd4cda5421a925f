#include "engine/core/std_compat.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef RT_LIBCXX13
#include <fcntl.h>
#endif

namespace eng::compat {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

bool startsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++p, ++word) {
    if (p == last) return false;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *word) return false;
  }
  return true;
}

// The length of the longest prefix of [first, last) in from_chars' general grammar: an
// optional minus, digits with an optional point (at least one digit), an optional exponent;
// or inf, infinity, nan, nan(chars). 0 when there is none.
size_t numberLength(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (startsWithNoCase(p, last, "infinity")) return static_cast<size_t>(p + 8 - first);
  if (startsWithNoCase(p, last, "inf")) return static_cast<size_t>(p + 3 - first);
  if (startsWithNoCase(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (digit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    return static_cast<size_t>(p - first);
  }
  size_t digits = 0;
  while (p != last && digit(*p)) ++p, ++digits;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && digit(*p)) ++p, ++digits;
  }
  if (digits == 0) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && digit(*q)) {
      while (q != last && digit(*q)) ++q;
      p = q;
    }
  }
  return static_cast<size_t>(p - first);
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
  const size_t n = numberLength(first, last);
  if (n == 0) return {first, std::errc::invalid_argument};
  const std::string text(first, n);
  errno = 0;
  char* end = nullptr;
  T v;
  if constexpr (std::is_same_v<T, float>)
    v = std::strtof(text.c_str(), &end);
  else
    v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + n) return {first, std::errc::invalid_argument};
  // Out of range: a result that overflowed to infinity or underflowed to zero (from_chars
  // leaves `value` as it was then; a denormal result is in range).
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {first + n, std::errc::result_out_of_range};
  value = v;
  return {first + n, std::errc()};
}

template <class T>
bool readsBack(const char* text, T value) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr) == value;
  else
    return std::strtod(text, nullptr) == value;
}

template <class T>
std::to_chars_result shortest(char* first, char* last, T value) {
  std::string out;
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    out = std::signbit(value) ? "-0" : "0";
  } else {
    // The fewest significant digits that read back as `value`, by printf's correct rounding.
    constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
    char sci[48];
    int precision = 1;
    for (; precision <= kMaxDigits; ++precision) {
      std::snprintf(sci, sizeof sci, "%.*e", precision - 1, static_cast<double>(value));
      if (readsBack(sci, value)) break;
    }
    // sci is [-]d[.ddd]e(+|-)XX: split it into sign, digits and exponent.
    std::string s = sci;
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const size_t e = s.find('e');
    std::string digits = s.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(s.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());
    // Scientific as to_chars writes it: d[.ddd]e(+|-)XX, at least two exponent digits.
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    char ex[16];
    std::snprintf(ex, sizeof ex, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += ex;
    std::string fixed;
    if (exponent >= count - 1) {
      // A whole number: as long as the shortest digits padded with zeros, and of all the
      // texts of that length the closest to the value is its exact one.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
      fixed = whole;
    } else if (exponent >= 0)
      fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    else
      fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    out = (negative ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
  }
  if (static_cast<size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return parse(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return parse(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) { return shortest(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, float value) { return shortest(first, last, value); }

int renameByCheck(const char* from, const char* to) {
  struct stat st;
  if (::lstat(to, &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from, to);
}

int renameNoReplace(const char* from, const char* to) {
#ifdef RT_LIBCXX13
  return renameByCheck(from, to);
#else
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#endif
}

}  // namespace eng::compat
