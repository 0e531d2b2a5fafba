// The reference painting: each rule's spans written into the style map as they are found.
#include "tests/support/RuleAfterRule.h"

#include <algorithm>

#include <boost/regex.hpp>

#include "rules/ComputeStyleMap.h"
#include "rules/MatchSearch.h"
#include "rules/MatchSpans.h"
#include "rules/RuleDocument.h"
#include "rules/RulePattern.h"

namespace Velmoric {

StyleMap PaintRuleAfterRule(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                            const std::string& text) {
  StyleMap map(length);
  const auto first = text.begin();
  const auto last =
      first + static_cast<std::ptrdiff_t>(std::min(text.size(), static_cast<size_t>(map.length())));
  for (const TokenRule& rule : ReadRuleTable(rules, dark)) {
    if (rule.type != kNormalType) continue;
    try {
      boost::regex pattern;
      CompileRulePattern(rule.regex, pattern);
      for (MatchSearch search(pattern, first, last); search.Next();) {
        ForEachPaintedSpan(search.Match(), first, [&](size_t position, size_t count) {
          std::fill_n(map.ByteEntries() + position, count, rule.style);
        });
      }
    } catch (const boost::regex_error&) {
      // refused: nothing; stopped at the limit: what it wrote stays
    }
  }
  return map;
}

}  // namespace Velmoric
