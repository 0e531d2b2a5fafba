// The style map computation: every Token rule over the whole text, later rules winning.
#include "rules/ComputeStyleMap.h"

#include <algorithm>

#include <tinyxml2.h>
#include <boost/regex.hpp>

namespace Velmoric {

namespace {

// The plug-in's path: no observer, so nothing per span beyond the map write.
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
  auto paint = [&](const boost::ssub_match& span) {
    const size_t length = static_cast<size_t>(span.second - span.first);
    if (!span.matched || length == 0) return;
    const size_t position = static_cast<size_t>(span.first - first);
    map.Paint(position, length, style);
    sink.SpanWritten(ruleIndex, position, length);
  };
  for (boost::sregex_iterator it(first, last, pattern), end; it != end; ++it) {
    const boost::smatch& match = *it;
    // The group count belongs to the pattern, not to the groups that this match filled.
    const size_t groups = match.size() - 1;
    if (groups == 0) {
      paint(match[0]);
    } else {
      for (size_t g = 1; g <= groups; ++g) paint(match[static_cast<int>(g)]);
    }
  }
}

template <typename Sink>
StyleMap Compute(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                 const std::string& text, Sink& sink) {
  StyleMap map(length);
  const std::vector<TokenRule> table = ReadRuleTable(rules, dark);
  // Matching stops at the map's end even if a caller hands a longer text.
  const size_t matched = std::min(text.size(), static_cast<size_t>(map.length()));
  const std::string::const_iterator first = text.begin();
  const std::string::const_iterator last = first + static_cast<std::ptrdiff_t>(matched);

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
      PaintMatches(pattern, first, last, i, rule.style, map, sink);
    } catch (const boost::regex_error& e) {
      // A runaway pattern or a very long token: what was written stays, later rules still run.
      sink.RuleFailed(i, RuleFailure::matchingLimit, e.what());
    }
  }
  return map;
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

StyleMap ComputeStyleMap(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                         const std::string& text) {
  SilentSink sink;
  return Compute(rules, dark, length, text, sink);
}

StyleMap ComputeStyleMap(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                         const std::string& text, StyleMapObserver& observer) {
  ObserverSink sink{observer};
  return Compute(rules, dark, length, text, sink);
}

}  // namespace Velmoric
