// Line numbers of a script's bytes.
#include "tools/velmoric/ScriptLines.h"

#include <algorithm>

namespace Velmoric {

ScriptLines::ScriptLines(const std::string& text) : textLength_(text.size()) {
  starts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts_.push_back(i + 1);
  }
}

size_t ScriptLines::Line(size_t position) const {
  return static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                             starts_.begin());
}

size_t LineOf(const std::string& text, size_t position) {
  const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(position, text.size()));
  return static_cast<size_t>(std::count(text.begin(), end, '\n')) + 1;
}

}  // namespace Velmoric
