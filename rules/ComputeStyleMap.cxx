// The style map computation: every Token rule over the whole text, later rules winning.
#include "rules/ComputeStyleMap.h"

#include <algorithm>

#include <tinyxml2.h>
#include <boost/regex.hpp>

#include "rules/MatchSearch.h"
#include "rules/MatchSpans.h"
#include "rules/RuleDocument.h"
#include "rules/RuleIndexMap.h"

namespace Velmoric {

namespace {

// The text that the rules see: never more than the map covers, even if a caller hands more.
struct MatchedText {
  std::string::const_iterator first;
  std::string::const_iterator last;
  MatchedText(const std::string& text, const StyleMap& map)
      : first(text.begin()),
        last(first + static_cast<std::ptrdiff_t>(
                         std::min(text.size(), static_cast<size_t>(map.length())))) {}
};

// Each NORMAL rule in turn over the whole text, every span it paints recorded in a map of rule
// indices and reported to observer, if any, then the styles of the last writers put into map.
template <typename Entry>
void PaintRules(const std::vector<TokenRule>& table, const MatchedText& text, StyleMap& map,
                StyleMapObserver* observer) {
  RuleIndexMap<Entry> writers(static_cast<size_t>(text.last - text.first));
  std::vector<int32_t> styles(table.size() + 1, 0);
  for (size_t i = 0; i < table.size(); ++i) {
    const TokenRule& rule = table[i];
    styles[i + 1] = rule.style;
    if (rule.type != kNormalType) continue;  // DELIMETER rules are read but never applied
    boost::regex pattern;
    if (observer) observer->StageStarted(i, RuleStage::compile);
    try {
      pattern.assign(rule.regex.c_str());
    } catch (const boost::regex_error& e) {
      if (observer) observer->RuleFailed(i, RuleFailure::patternRefused, e.what());
      continue;
    }
    if (observer) observer->StageStarted(i, RuleStage::scan);
    try {
      MatchSearch search(pattern, text.first, text.last);
      for (;;) {
        if (observer) {
          observer->SearchStarted(i, static_cast<size_t>(search.NextStart() - text.first));
        }
        const bool found = search.Next();
        if (observer) {
          observer->SearchEnded(
              i, found, found ? static_cast<size_t>(search.Match()[0].second - text.first) : 0);
        }
        if (!found) break;
        ForEachPaintedSpan(search.Match(), text.first, [&](size_t position, size_t length) {
          writers.Paint(position, length, i);
          if (observer) observer->SpanWritten(i, position, length);
        });
      }
    } catch (const boost::regex_error& e) {
      // A runaway pattern or a very long token: what was written stays, later rules still run.
      if (observer) observer->RuleFailed(i, RuleFailure::matchingLimit, e.what());
    }
  }
  writers.ExpandInto(styles, map);
}

}  // namespace

StyleMap ComputeStyleMap(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                         const std::string& text, StyleMapObserver* observer) {
  StyleMap map(length);
  const std::vector<TokenRule> table = ReadRuleTable(rules, dark);
  const MatchedText matched(text, map);
  // The narrowest map of rule indices that the table needs.
  if (table.size() <= RuleIndexMap<uint8_t>::kMaxRules) {
    PaintRules<uint8_t>(table, matched, map, observer);
  } else if (table.size() <= RuleIndexMap<uint16_t>::kMaxRules) {
    PaintRules<uint16_t>(table, matched, map, observer);
  } else {
    PaintRules<uint32_t>(table, matched, map, observer);
  }
  return map;
}

}  // namespace Velmoric
