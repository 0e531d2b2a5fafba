// Which rule wrote each byte of a script last, told by the rules' own computation of the style
// map.
#ifndef VELMORIC_TOOLS_RUN_LASTWRITERS_H
#define VELMORIC_TOOLS_RUN_LASTWRITERS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "rules/ComputeStyleMap.h"

namespace Velmoric {

// Every byte's last writer, an index of the rule table painted. One byte each while the table
// fits, as the pass's own map of writers has it, so that the tool needs little more memory
// than the pass; else four.
class WriterMap {
 public:
  static constexpr size_t kNoRule = std::numeric_limits<size_t>::max();

  WriterMap(size_t rules, size_t length) {
    if (rules < 0xFF) {
      narrow_.assign(length, 0);
    } else {
      wide_.assign(length, 0);
    }
  }
  void Paint(size_t rule, size_t position, size_t length) {
    const size_t end = std::min(position + length, size());
    if (position >= end) return;
    // Stored plus 1: 0 is no rule.
    if (!narrow_.empty()) {
      std::fill(narrow_.begin() + static_cast<std::ptrdiff_t>(position),
                narrow_.begin() + static_cast<std::ptrdiff_t>(end), static_cast<uint8_t>(rule + 1));
    } else {
      std::fill(wide_.begin() + static_cast<std::ptrdiff_t>(position),
                wide_.begin() + static_cast<std::ptrdiff_t>(end), static_cast<uint32_t>(rule + 1));
    }
  }
  // kNoRule when no rule wrote the byte at position, or it lies past the text.
  size_t WriterOf(size_t position) const {
    if (position >= size()) return kNoRule;
    const uint32_t stored = narrow_.empty() ? wide_[position] : narrow_[position];
    return stored == 0 ? kNoRule : stored - 1;
  }
  size_t size() const { return narrow_.size() + wide_.size(); }

 private:
  std::vector<uint8_t> narrow_;
  std::vector<uint32_t> wide_;
};

// Hand it to PaintRuleTable: for every byte it keeps the rule whose style the byte shows.
class LastWriters final : public StyleMapObserver {
 public:
  static constexpr size_t kNoRule = WriterMap::kNoRule;

  LastWriters(size_t rules, size_t length) : writers_(rules, length) {}

  void SpanWritten(size_t rule, size_t position, size_t length) override {
    writers_.Paint(rule, position, length);
  }
  void RuleFailed(size_t, RuleFailure, const char*) override {}

  size_t WriterOf(size_t position) const { return writers_.WriterOf(position); }

 private:
  WriterMap writers_;
};

}  // namespace Velmoric

#endif
