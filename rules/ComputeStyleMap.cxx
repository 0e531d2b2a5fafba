// The style map computation: every Token rule over the whole text, later rules winning.
#include "rules/ComputeStyleMap.h"

#include <algorithm>

#include <boost/regex.hpp>

#include "rules/MatchSearch.h"
#include "rules/MatchSpans.h"
#include "rules/RuleDocument.h"
#include "rules/RuleIndexMap.h"
#include "rules/RulePattern.h"

namespace Velmoric {

namespace {

// Without an observer nothing is done per search and per span beyond the search and the write.
// A nullable observer tested at each of them instead cost 0.2% more of the map's instructions
// (callgrind, the default rules over 1 MiB: 1,029.9 M against 1,027.8 M), so the painting is
// compiled once for each kind of sink.
struct SilentSink {
  void SpanWritten(size_t, size_t, size_t) noexcept {}
  void RuleFailed(size_t, RuleFailure, const char*) noexcept {}
  void StageStarted(size_t, RuleStage) noexcept {}
  void SearchStarted(size_t, size_t) noexcept {}
  void SearchEnded(size_t, bool, size_t) noexcept {}
};

struct ObserverSink {
  StyleMapObserver& observer;
  void SpanWritten(size_t rule, size_t position, size_t length) {
    observer.SpanWritten(rule, position, length);
  }
  void RuleFailed(size_t rule, RuleFailure failure, const char* message) {
    observer.RuleFailed(rule, failure, message);
  }
  void StageStarted(size_t rule, RuleStage stage) { observer.StageStarted(rule, stage); }
  void SearchStarted(size_t rule, size_t position) { observer.SearchStarted(rule, position); }
  void SearchEnded(size_t rule, bool found, size_t matchEnd) {
    observer.SearchEnded(rule, found, matchEnd);
  }
};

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
// indices and reported to sink, then the styles of the last writers put into map.
template <typename Entry, typename Sink>
void PaintRules(const std::vector<TokenRule>& table, const MatchedText& text, StyleMap& map,
                Sink& sink) {
  RuleIndexMap<Entry> writers(static_cast<size_t>(text.last - text.first));
  std::vector<int32_t> styles(table.size() + 1, 0);
  for (size_t i = 0; i < table.size(); ++i) {
    const TokenRule& rule = table[i];
    styles[i + 1] = rule.style;
    if (rule.type != kNormalType) continue;  // DELIMETER rules are read but never applied
    boost::regex pattern;
    sink.StageStarted(i, RuleStage::compile);
    try {
      CompileRulePattern(rule.regex, pattern);
    } catch (const boost::regex_error& e) {
      sink.RuleFailed(i, RuleFailure::patternRefused, e.what());
      continue;
    }
    sink.StageStarted(i, RuleStage::scan);
    try {
      MatchSearch search(pattern, text.first, text.last);
      for (;;) {
        sink.SearchStarted(i, static_cast<size_t>(search.NextStart() - text.first));
        const bool found = search.Next();
        sink.SearchEnded(i, found,
                         found ? static_cast<size_t>(search.Match()[0].second - text.first) : 0);
        if (!found) break;
        ForEachPaintedSpan(search.Match(), text.first, [&](size_t position, size_t length) {
          writers.Paint(position, length, i);
          sink.SpanWritten(i, position, length);
        });
      }
    } catch (const boost::regex_error& e) {
      // A runaway pattern or a very long token: what was written stays, later rules still run.
      sink.RuleFailed(i, RuleFailure::matchingLimit, e.what());
    }
  }
  writers.ExpandInto(styles, map);
}

// The narrowest map of rule indices that the table needs.
template <typename Sink>
StyleMap Paint(const std::vector<TokenRule>& table, int32_t length, const std::string& text,
               Sink& sink) {
  StyleMap map(length);
  const MatchedText matched(text, map);
  if (table.size() <= RuleIndexMap<uint8_t>::kMaxRules) {
    PaintRules<uint8_t>(table, matched, map, sink);
  } else if (table.size() <= RuleIndexMap<uint16_t>::kMaxRules) {
    PaintRules<uint16_t>(table, matched, map, sink);
  } else {
    PaintRules<uint32_t>(table, matched, map, sink);
  }
  return map;
}

}  // namespace

StyleMap PaintRuleTable(const std::vector<TokenRule>& table, int32_t length,
                        const std::string& text, StyleMapObserver* observer) {
  if (!observer) {
    SilentSink silent;
    return Paint(table, length, text, silent);
  }
  ObserverSink forward{*observer};
  return Paint(table, length, text, forward);
}

StyleMap ComputeStyleMap(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                         const std::string& text, StyleMapObserver* observer) {
  return PaintRuleTable(ReadRuleTable(rules, dark), length, text, observer);
}

}  // namespace Velmoric
