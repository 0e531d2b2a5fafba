// The replacement operator new and delete of the failure tests.
#include "tests/failure/FailingAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Each operator new form asks ShouldFail before it reaches malloc, and each delete hands its block
// to free, so blocks from the throwing and the nothrow forms are released alike. The functions at
// the end steer this through atomics shared by the whole process, so allocations on any thread
// count.
std::atomic<bool> armed{false};
std::atomic<long> remaining{0};
std::atomic<bool> failed{false};
std::atomic<size_t> largest{SIZE_MAX};

bool ShouldFail(size_t size) noexcept {
  // Tested before armed, so the size limit works without a countdown, and a block it refuses uses
  // up none of the count.
  if (size > largest.load()) {
    failed.store(true);
    return true;
  }
  if (!armed.load()) return false;
  // With count 2, fetch_sub returns 2, 1, then 0: the third allocation fails, and so do later ones
  // as the value goes negative.
  if (remaining.fetch_sub(1) > 0) return false;
  failed.store(true);
  return true;
}

void* Allocate(size_t size) noexcept {
  if (ShouldFail(size)) return nullptr;
  // malloc(0) may return null, which AllocateOrThrow would take for a failure.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(size_t size) {
  void* block = Allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, size_t) noexcept {
  std::free(block);
}

namespace Velmoric {

void FailAllocationsAfter(long count) noexcept {
  failed.store(false);
  remaining.store(count);
  armed.store(true);
}

void FailAllocationsOver(size_t bytes) noexcept {
  failed.store(false);
  largest.store(bytes);
}

// failed stays set, so AnAllocationFailed still answers after the scope has ended.
void Disarm() noexcept {
  armed.store(false);
  largest.store(SIZE_MAX);
}

bool AnAllocationFailed() noexcept {
  return failed.load();
}

}  // namespace Velmoric
