// Which rule wrote each byte of a script last, told by the rules' own computation of the style
// map.
#ifndef VELMORIC_TOOLS_LASTWRITERS_H
#define VELMORIC_TOOLS_LASTWRITERS_H

#include <cstddef>
#include <limits>
#include <vector>

#include "rules/ComputeStyleMap.h"

namespace Velmoric {

// Hand it to ComputeStyleMap: for every byte it keeps the rule whose style the byte shows,
// one index a byte (those of ReadRuleTable).
class LastWriters final : public StyleMapObserver {
 public:
  static constexpr size_t kNoRule = std::numeric_limits<size_t>::max();

  explicit LastWriters(size_t length) : writers_(length, kNoRule) {}

  void SpanWritten(size_t rule, size_t position, size_t length) override {
    for (size_t p = position; p < position + length && p < writers_.size(); ++p) writers_[p] = rule;
  }
  void RuleFailed(size_t, RuleFailure, const char*) override {}

  // kNoRule when no rule wrote the byte at position, or it lies past the text.
  size_t Of(size_t position) const {
    return position < writers_.size() ? writers_[position] : kNoRule;
  }

 private:
  std::vector<size_t> writers_;
};

}  // namespace Velmoric

#endif
