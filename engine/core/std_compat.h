#pragma once
// The few standard-library forms that the browser build's C++ library (LLVM libc++ 13, with
// musl underneath) lacks, each with a stand-in used there alone; every other build uses the
// standard form itself:
// - floating-point std::from_chars / std::to_chars: fromChars / toChars below;
// - <coroutine>: its names come from <experimental/coroutine> (namespace `coro`);
// - std::ranges::find_if: findIf below;
// - constinit on a table whose constructor libc++ 13 does not make constexpr: RT_CONSTINIT;
// - renameat2(RENAME_NOREPLACE), which musl does not have: renameNoReplace below.
#include <algorithm>
#include <charconv>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define RT_LIBCXX13 1
#include <experimental/coroutine>
#else
#include <coroutine>
#endif

namespace eng {

#ifdef RT_LIBCXX13
namespace coro = std::experimental;
#define RT_CONSTINIT
#else
namespace coro = std;
#define RT_CONSTINIT constinit
#endif

namespace compat {

// What std::from_chars and std::to_chars do for float and double, written out: the
// stand-ins of the libc++ 13 build, compiled everywhere so that the native tests hold them
// to the standard library's own results.
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
// The shortest text that reads back as `value` (fixed unless scientific is shorter).
std::to_chars_result floatToChars(char* first, char* last, double value);
std::to_chars_result floatToChars(char* first, char* last, float value);

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
#ifdef RT_LIBCXX13
  if constexpr (std::is_floating_point_v<T>) return floatFromChars(first, last, value);
  else
#endif
  return std::from_chars(first, last, value);
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
#ifdef RT_LIBCXX13
  if constexpr (std::is_floating_point_v<T>) return floatToChars(first, last, value);
  else
#endif
  return std::to_chars(first, last, value);
}

template <class Range, class Pred>
auto findIf(Range& r, Pred pred) {
#ifdef RT_LIBCXX13
  return std::find_if(r.begin(), r.end(), pred);
#else
  return std::ranges::find_if(r, pred);
#endif
}

// rename() that fails with EEXIST instead of replacing `to`: renameat2(RENAME_NOREPLACE),
// or where the C library has no such call renameByCheck.
int renameNoReplace(const char* from, const char* to);
// A check that `to` is absent, then rename(): not atomic against another writer of `to` in
// between, which a browser page, the one program on its file system, does not have.
int renameByCheck(const char* from, const char* to);

}  // namespace compat
}  // namespace eng
