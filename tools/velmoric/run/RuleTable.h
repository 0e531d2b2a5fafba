// A theme's rule table as the tool reads it, once, for every use: the rules that a lex pass
// paints, each with the Token element it was read from.
#ifndef VELMORIC_TOOLS_RUN_RULETABLE_H
#define VELMORIC_TOOLS_RUN_RULETABLE_H

#include <cstddef>
#include <string>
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

  // The rule file's name as the reports write it: escaped, as all text from a file is.
  std::string file;

  size_t size() const noexcept { return rules.size(); }
  // The line of rule i's Token element in the rule file.
  int Line(size_t rule) const;

  // How every report names rule i: Token "name"; Token "name" (line N) among the other rules
  // of the file it is about; Token "name" (FILE:N); and FILE:N: Token "name" at the head of a
  // message about it.
  std::string Label(size_t rule) const;
  std::string LabelOnLine(size_t rule) const;
  std::string LabelInFile(size_t rule) const;
  std::string Place(size_t rule) const;
};

// The table of rules, the Velmoric element of a rule document (null: no rules), for the dark
// or the light theme, as ReadRuleTable reads it, from the rule file named file.
RuleTable ReadTable(const tinyxml2::XMLElement* rules, bool dark, const std::string& file);

}  // namespace Velmoric

#endif
