// The replacement operator new and delete of the failure tests.
#include "tests/failure/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<long> remaining{0};
std::atomic<bool> failed{false};

bool ShouldFail() noexcept {
  if (!armed.load()) return false;
  if (remaining.fetch_sub(1) > 0) return false;
  failed.store(true);
  return true;
}

void* Allocate(size_t size) noexcept {
  if (ShouldFail()) return nullptr;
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

void Disarm() noexcept {
  armed.store(false);
}

bool AnAllocationFailed() noexcept {
  return failed.load();
}

}  // namespace Velmoric
