// Which rule wrote each byte of a text last, while the rules are painted.
#ifndef VELMORIC_RULES_RULEINDEXMAP_H
#define VELMORIC_RULES_RULEINDEXMAP_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "rules/StyleMap.h"

namespace Velmoric {

// One entry per text byte: 0 where no rule wrote, else the index of the last rule that wrote
// it, plus 1. Entries are as narrow as the number of rules allows (one byte for up to 255
// rules): every rule sweeps this map, and a map a quarter of the style map's size, or less,
// stays in the caches on texts where the style map would not.
template <typename Entry>
class RuleIndexMap {
 public:
  // The number of rules whose indices an entry holds.
  static constexpr size_t kMaxRules = std::numeric_limits<Entry>::max();

  explicit RuleIndexMap(size_t size) : entries_(size, Entry{0}) {}

  void Paint(size_t position, size_t count, size_t rule) noexcept {
    std::fill_n(entries_.data() + position, count, static_cast<Entry>(rule + 1));
  }

  // Gives every byte of map the style of the rule that wrote it last, in one sequential sweep;
  // styles[0] is the style of bytes that no rule wrote, styles[i + 1] that of rule i.
  void ExpandInto(const std::vector<int32_t>& styles, StyleMap& map) const noexcept {
    int32_t* out = map.ByteEntries();
    const int32_t* style = styles.data();
    for (const Entry rule : entries_) *out++ = style[rule];
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace Velmoric

#endif
