#pragma once
// Heap allocations counted by a replacement of the global operator new and by Bullet's own
// allocator hook, linked into the test and benchmark programs (CountingAllocator.cpp). Counting is off until switched
// on, so set-up work around the measured frames does not count, and it counts the switching thread's allocations alone.
namespace testsupport {
void countAllocations(bool on);
long allocationsCounted();
void resetAllocationCount();
}  // namespace testsupport
