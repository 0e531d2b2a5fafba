// Fuzzes reading a rule document and computing the style map: the document and the text both
// come from the input, a rule document, a zero byte, then the text. The map must equal the one
// that writing every span straight into the map, rule after rule, gives; the observer must see
// the same map; and every rule's scan must move on and find what Boost's own iterator finds.
#include <tinyxml2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/ComputeStyleMap.h"
#include "rules/RuleDocument.h"
#include "rules/RulePattern.h"
#include "tests/support/MatchList.h"
#include "tests/support/RuleAfterRule.h"

namespace {
// Small enough that the regex library's own complexity limit ends every match quickly.
constexpr size_t kMaxDocument = 4096;
constexpr size_t kMaxText = 256;

// Every search of every rule's scan starts no earlier than the one before, and a scan takes at
// most 2 x (length + 1) searches, whatever the library hands back; up to the first match that
// gains nothing on its search's start, the scan finds what Boost's own iterator finds.
void CheckEveryScan(const tinyxml2::XMLElement* element, bool dark, const std::string& text) {
  for (const Velmoric::TokenRule& rule : Velmoric::ReadRuleTable(element, dark)) {
    if (rule.type != Velmoric::kNormalType) continue;
    boost::regex pattern;
    try {
      Velmoric::CompileRulePattern(rule.regex, pattern);
    } catch (const boost::regex_error&) {
      continue;  // refused: the rule colours nothing
    }
    const Velmoric::MatchList found = Velmoric::MatchSearchMatches(pattern, text);
    if (!Velmoric::SearchesMoveOn(found, text.size())) __builtin_trap();
    if (!(Velmoric::UpToFirstMatchBehind(found) == Velmoric::IteratorMatches(pattern, text)))
      __builtin_trap();
  }
}

struct Silent final : Velmoric::StyleMapObserver {
  void SpanWritten(size_t, size_t, size_t) override {}
  void RuleFailed(size_t, Velmoric::RuleFailure, const char*) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool dark = (data[0] & 1) != 0;
  const int32_t extraLength = (data[0] >> 1) % 4;  // the map may cover more than the text
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = rest.find('\0');
  const std::string_view document = rest.substr(0, split);
  const std::string text(split == std::string_view::npos ? std::string_view()
                                                         : rest.substr(split + 1));
  if (document.size() > kMaxDocument || text.size() > kMaxText) return 0;

  tinyxml2::XMLDocument rules;
  if (rules.Parse(document.data(), document.size()) != tinyxml2::XML_SUCCESS) return 0;
  const tinyxml2::XMLElement* element = Velmoric::FindRulesElement(rules);
  const int32_t length = static_cast<int32_t>(text.size()) + extraLength;
  const Velmoric::StyleMap map = Velmoric::ComputeStyleMap(element, dark, length, text);
  // The map's layout holds whatever the rules are.
  if (map.size() != static_cast<size_t>(length) + 1 || map[0] != 0) __builtin_trap();
  for (size_t k = text.size() + 1; k < map.size(); ++k) {
    if (map[k] != 0) __builtin_trap();
  }
  const Velmoric::StyleMap reference = Velmoric::PaintRuleAfterRule(element, dark, length, text);
  if (!std::equal(map.data(), map.data() + map.size(), reference.data())) __builtin_trap();
  CheckEveryScan(element, dark, text);
  Silent silent;
  const Velmoric::StyleMap observed =
      Velmoric::ComputeStyleMap(element, dark, length, text, &silent);
  if (!std::equal(map.data(), map.data() + map.size(), observed.data())) __builtin_trap();
  return 0;
}
