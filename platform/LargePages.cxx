// Large-page advice: madvise on Linux, nothing elsewhere.
#include "platform/LargePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Velmoric {

void AdviseLargePages([[maybe_unused]] void* start, [[maybe_unused]] size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Below this a block gains too little to be worth a system call.
  constexpr size_t kWorthAdvising = size_t{4} << 20;
  if (bytes < kWorthAdvising) return;
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return;
  const uintptr_t page = static_cast<uintptr_t>(pageSize);
  const uintptr_t begin = reinterpret_cast<uintptr_t>(start);
  const uintptr_t first = (begin + page - 1) / page * page;
  const uintptr_t last = (begin + bytes) / page * page;
  // A refusal changes nothing: the block works the same with small pages.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

std::string ZeroFilledString(size_t size) {
  std::string text;
  text.reserve(size);
  AdviseLargePages(text.data(), text.capacity());
  text.assign(size, '\0');
  return text;
}

}  // namespace Velmoric
