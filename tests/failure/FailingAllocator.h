// Makes operator new fail on purpose, to test what running out of memory does.
#ifndef VELMORIC_TESTS_FAILINGALLOCATOR_H
#define VELMORIC_TESTS_FAILINGALLOCATOR_H

#include <cstddef>

namespace Velmoric {

// From now on, the allocation after count more succeed fails (std::bad_alloc, or null for the
// nothrow forms), and so does every allocation after it, until Disarm.
void FailAllocationsAfter(long count) noexcept;
// From now on, every allocation of more than bytes fails, as in a process whose address space
// has no room left for a large block, until Disarm.
void FailAllocationsOver(size_t bytes) noexcept;
void Disarm() noexcept;
// Whether an allocation failed since the last FailAllocationsAfter.
bool AnAllocationFailed() noexcept;

// Fails allocations after count for its scope.
class FailingAllocations {
 public:
  explicit FailingAllocations(long count) noexcept { FailAllocationsAfter(count); }
  ~FailingAllocations() { Disarm(); }
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

// Fails allocations of more than bytes for its scope.
class FailingLargeAllocations {
 public:
  explicit FailingLargeAllocations(size_t bytes) noexcept { FailAllocationsOver(bytes); }
  ~FailingLargeAllocations() { Disarm(); }
  FailingLargeAllocations(const FailingLargeAllocations&) = delete;
  FailingLargeAllocations& operator=(const FailingLargeAllocations&) = delete;
};

}  // namespace Velmoric

#endif
