// ComputeStyleMap: runs the Token rules of a rules element, or a rule table, over a text.
#ifndef VELMORIC_RULES_COMPUTESTYLEMAP_H
#define VELMORIC_RULES_COMPUTESTYLEMAP_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/StyleMap.h"
#include "rules/TokenRule.h"

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace Velmoric {

enum class RuleFailure {
  patternRefused,  // the regex library would not compile the pattern: the rule colours nothing
  matchingLimit,   // matching hit the library's complexity or memory limit: the rule stops there
};

enum class RuleStage {
  compile,  // the pattern is being compiled
  scan,     // the text is being searched
};

// Told of every span that a rule writes, in the order of writing, so that a tool can say which
// rule coloured a byte and which rules it overwrote. Indices are those of the rule table painted.
class StyleMapObserver {
 public:
  virtual void SpanWritten(size_t ruleIndex, size_t position, size_t length) = 0;
  virtual void RuleFailed(size_t ruleIndex, RuleFailure failure, const char* message) = 0;
  // Told as each NORMAL rule enters a stage, so that an exception that leaves the computation
  // (memory exhausted) can be traced to the rule and the stage it came from.
  virtual void StageStarted(size_t /*ruleIndex*/, RuleStage /*stage*/) {}
  // Told around every search of a rule's scan: where it starts, then whether it found a match
  // and where that match ends (offsets in the text). A search that runs past the library's
  // limit ends with RuleFailed instead.
  virtual void SearchStarted(size_t /*ruleIndex*/, size_t /*position*/) {}
  virtual void SearchEnded(size_t /*ruleIndex*/, bool /*found*/, size_t /*matchEnd*/) {}

 protected:
  ~StyleMapObserver() = default;
};

// The style map of text for a rule table, as ReadRuleTable gives it. Every NORMAL rule is
// matched over the whole text in table order and later rules overwrite earlier ones; a pattern
// with capture groups colours its non-empty groups, one without colours its non-empty whole
// match. Only the first length bytes of text are matched. Errors of the regex library never
// leave: a refused pattern contributes nothing, and a rule whose matching hits the library's
// limit keeps the spans it wrote before. The caller owns the result.
//
// observer, when given, is told of every stage, search, span and failure as it happens, each
// with the rule's index in table; without one, the computation does nothing for it.
StyleMap PaintRuleTable(const std::vector<TokenRule>& table, int32_t length,
                        const std::string& text, StyleMapObserver* observer = nullptr);

// PaintRuleTable over ReadRuleTable(rules, dark): the rules element is the Velmoric element of
// a rule document (null counts as an element without children), read for the dark or the light
// theme.
StyleMap ComputeStyleMap(const tinyxml2::XMLElement* rules, bool dark, int32_t length,
                         const std::string& text, StyleMapObserver* observer = nullptr);

}  // namespace Velmoric

#endif
