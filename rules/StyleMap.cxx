// StyleMap storage.
#include "rules/StyleMap.h"

#include <algorithm>

namespace Velmoric {

StyleMap::StyleMap(int32_t length)
    : entries_(static_cast<size_t>(std::max<int32_t>(length, 0)) + 1, 0) {}

void StyleMap::Paint(size_t position, size_t count, int32_t style) noexcept {
  int32_t* first = entries_.data() + position + 1;
  std::fill(first, first + count, style);
}

}  // namespace Velmoric
