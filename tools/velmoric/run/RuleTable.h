// A theme's rule table as the tool reads it, once, for every use: the rules that a lex pass
// paints, each with the Token element it was read from.
#ifndef VELMORIC_TOOLS_RUN_RULETABLE_H
#define VELMORIC_TOOLS_RUN_RULETABLE_H

#include <cstddef>
#include <vector>

#include "rules/TokenRule.h"

namespace tinyxml2 {
class XMLElement;
}

namespace Velmoric {

// rules[i] was read from elements[i]; the elements belong to the rule document, which outlives
// the table. Indices are those that PaintRuleTable tells its observer.
struct RuleTable {
  std::vector<TokenRule> rules;
  std::vector<const tinyxml2::XMLElement*> elements;

  size_t size() const noexcept { return rules.size(); }
  // The line of rule i's Token element in the rule file.
  int Line(size_t rule) const;
};

// The table of rules, the Velmoric element of a rule document (null: no rules), for the dark
// or the light theme, as ReadRuleTable reads it.
RuleTable ReadTable(const tinyxml2::XMLElement* rules, bool dark);

}  // namespace Velmoric

#endif
