#pragma once
// Counts every heap allocation of the benchmark program, for the benchmarks that report
// allocations per frame or per step. It replaces the global operator new, so include it in
// exactly one file of a program. The benchmarks run on one thread.
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline int64_t gAllocations = 0;
}  // namespace bench

// Kept out of line: inlined into callers, g++ would pair new with free and warn.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++bench::gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
  ++bench::gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
