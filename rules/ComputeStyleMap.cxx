// The style map computation: every Token rule over the whole text, later rules winning.
#include "rules/ComputeStyleMap.h"

#include <algorithm>

#include <tinyxml2.h>
#include <boost/regex.hpp>

#include "rules/MatchSearch.h"
#include "rules/MatchSpans.h"
#include "rules/WindowedPainting.h"

namespace Velmoric {

namespace {

// Rule by rule without an observer: nothing per span beyond the map write.
struct SilentSink {
  void SpanWritten(size_t, size_t, size_t) noexcept {}
  void RuleFailed(size_t, RuleFailure, const char*) noexcept {}
};

struct ObserverSink {
  StyleMapObserver& observer;
  void SpanWritten(size_t rule, size_t position, size_t length) {
    observer.SpanWritten(rule, position, length);
  }
  void RuleFailed(size_t rule, RuleFailure failure, const char* message) {
    observer.RuleFailed(rule, failure, message);
  }
};

size_t CountChildElements(const tinyxml2::XMLElement& element) {
  size_t count = 0;
  for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    ++count;
  }
  return count;
}

template <typename Sink>
void PaintMatches(const boost::regex& pattern, std::string::const_iterator first,
                  std::string::const_iterator last, size_t ruleIndex, int32_t style, StyleMap& map,
                  Sink& sink) {
  for (MatchSearch search(pattern, first, last); search.Next();) {
    ForEachPaintedSpan(search.Match(), first, [&](size_t position, size_t length) {
      map.Paint(position, length, style);
      sink.SpanWritten(ruleIndex, position, length);
    });
  }
}

// The text that the rules see: never more than the map covers, even if a caller hands more.
struct MatchedText {
  std::string::const_iterator first;
  std::string::const_iterator last;
  MatchedText(const std::string& text, const StyleMap& map)
      : first(text.begin()),
        last(first + static_cast<std::ptrdiff_t>(
                         std::min(text.size(), static_cast<size_t>(map.length())))) {}
};

// Each rule in turn over the whole text, every span reported as it is written.
template <typename Sink>
void PaintOneAfterAnother(const std::vector<TokenRule>& table, const MatchedText& text,
                          StyleMap& map, Sink& sink) {
  for (size_t i = 0; i < table.size(); ++i) {
    const TokenRule& rule = table[i];
    if (rule.type != kNormalType) continue;  // DELIMETER rules are read but never applied
    boost::regex pattern;
    try {
      pattern.assign(rule.regex.c_str());
    } catch (const boost::regex_error& e) {
      sink.RuleFailed(i, RuleFailure::patternRefused, e.what());
      continue;
    }
    try {
      PaintMatches(pattern, text.first, text.last, i, rule.style, map, sink);
    } catch (const boost::regex_error& e) {
      // A runaway pattern or a very long token: what was written stays, later rules still run.
      sink.RuleFailed(i, RuleFailure::matchingLimit, e.what());
    }
  }
}

// The compiled patterns held at once: a rule file of many or huge patterns is painted a group
// at a time, each group over the whole text.
constexpr size_t kMaxRulesInGroup = 32;
constexpr size_t kMaxPatternBytesInGroup = 64 * 1024;

// Paints the rules a group at a time, window by window within a group. False when a group
// found a match that window-by-window painting cannot place (the map is then partly painted).
bool PaintGroupsInWindows(const std::vector<TokenRule>& table, const MatchedText& text,
                          StyleMap& map, size_t window) {
  std::vector<CompiledRule> group;
  size_t patternBytes = 0;
  auto paintGroup = [&] {
    const bool painted = PaintInWindows(group, text.first, text.last, map, window);
    group.clear();
    patternBytes = 0;
    return painted;
  };
  for (const TokenRule& rule : table) {
    if (rule.type != kNormalType) continue;
    CompiledRule compiled;
    try {
      compiled.pattern.assign(rule.regex.c_str());
    } catch (const boost::regex_error&) {
      continue;  // a refused pattern contributes nothing
    }
    compiled.style = rule.style;
    if (!group.empty() && (group.size() == kMaxRulesInGroup ||
                           patternBytes + rule.regex.size() > kMaxPatternBytesInGroup)) {
      if (!paintGroup()) return false;
    }
    patternBytes += rule.regex.size();
    group.push_back(std::move(compiled));
  }
  return paintGroup();
}

}  // namespace

const tinyxml2::XMLElement* FindRulesElement(const tinyxml2::XMLDocument& document) {
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  return root ? root->FirstChildElement("Velmoric") : nullptr;
}

std::vector<TokenRule> ReadRuleTable(const tinyxml2::XMLElement* rules, bool dark,
                                     std::vector<const tinyxml2::XMLElement*>* elements) {
  std::vector<TokenRule> table;
  if (!rules) return table;
  table.reserve(CountChildElements(*rules));
  const char* styleAttribute = dark ? kDarkStyleAttribute : kLightStyleAttribute;
  for (auto* token = rules->FirstChildElement("Token"); token;
       token = token->NextSiblingElement("Token")) {
    TokenRule rule = ParseTokenRule(*token, styleAttribute);
    if (!rule.valid) continue;
    table.push_back(std::move(rule));
    if (elements) elements->push_back(token);
  }
  return table;
}

StyleMap ComputeStyleMapInWindows(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                                  const std::string& text, size_t window) {
  StyleMap map(length);
  const std::vector<TokenRule> table = ReadRuleTable(rules, dark);
  const MatchedText matched(text, map);
  if (!PaintGroupsInWindows(table, matched, map, window)) {
    // Rare: a capture behind the window where its match was found. Start again, rule by rule.
    map.Paint(0, static_cast<size_t>(map.length()), 0);
    SilentSink sink;
    PaintOneAfterAnother(table, matched, map, sink);
  }
  return map;
}

StyleMap ComputeStyleMap(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                         const std::string& text) {
  return ComputeStyleMapInWindows(rules, dark, length, text, kPaintWindow);
}

StyleMap ComputeStyleMap(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                         const std::string& text, StyleMapObserver& observer) {
  StyleMap map(length);
  const std::vector<TokenRule> table = ReadRuleTable(rules, dark);
  ObserverSink sink{observer};
  PaintOneAfterAnother(table, MatchedText(text, map), map, sink);
  return map;
}

}  // namespace Velmoric
