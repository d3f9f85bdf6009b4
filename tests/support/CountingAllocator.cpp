#include "tests/support/CountingAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Only the thread that asked counts: workers (sound rendering, the store's writer) work off the
// frame, and what they allocate is not the frame's.
thread_local bool tCounting = false;
std::atomic<long> gAllocations{0};
void count() {
  if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
}

// Bullet takes its memory through an allocator a program may set; the physics server's own heap
// traffic counts as the frame's as much as the game's does.
void* bulletAlloc(size_t n) {
  count();
  return std::malloc(n);
}
void bulletFree(void* p) { std::free(p); }
const bool gBulletCounted = [] {
  btAlignedAllocSetCustom(&bulletAlloc, &bulletFree);
  return true;
}();
}  // namespace

namespace testsupport {
void countAllocations(bool on) { tCounting = on; }
long allocationsCounted() { return gAllocations.load(std::memory_order_relaxed); }
void resetAllocationCount() { gAllocations.store(0, std::memory_order_relaxed); }
}  // namespace testsupport

// The replacements pair malloc with free throughout, which the compiler cannot see across them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
