// A hint that a large block of memory about to be filled is best backed by large pages.
#ifndef VELMORIC_PLATFORM_LARGEPAGES_H
#define VELMORIC_PLATFORM_LARGEPAGES_H

#include <cstddef>
#include <memory>
#include <string>

namespace Velmoric {

// Asks the system to back the whole pages inside [start, start + bytes) with large pages
// where it can, before they are first touched: a large block then costs a few page faults
// instead of one per small page. Only a hint; blocks under a few MiB, and systems without
// the feature, are left as they are.
void AdviseLargePages(void* start, size_t bytes) noexcept;

// size zero bytes, in storage that got the advice before they were written.
std::string ZeroFilledString(size_t size);

// std::allocator with the advice for every block it hands out: a container that fills its
// elements after allocating them (as a vector of n copies of a value does) gets large pages.
template <typename T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    T* block = std::allocator<T>().allocate(n);
    AdviseLargePages(block, n * sizeof(T));
    return block;
  }
  void deallocate(T* block, size_t n) noexcept { std::allocator<T>().deallocate(block, n); }

  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const LargePageAllocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace Velmoric

#endif
