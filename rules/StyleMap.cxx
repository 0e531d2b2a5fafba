// StyleMap storage.
#include "rules/StyleMap.h"

#include <algorithm>

namespace Velmoric {

// Clamping before the unsigned cast makes length -5 give one entry.
StyleMap::StyleMap(int32_t length)
    : entries_(static_cast<size_t>(std::max<int32_t>(length, 0)) + 1, 0) {}

}  // namespace Velmoric
