// Reading a theme's rule table with the element of each rule.
#include "tools/velmoric/run/RuleTable.h"

#include <tinyxml2.h>

#include "rules/RuleDocument.h"

namespace Velmoric {

int RuleTable::Line(size_t rule) const {
  return elements[rule]->GetLineNum();
}

RuleTable ReadTable(const tinyxml2::XMLElement* rules, bool dark) {
  RuleTable table;
  table.rules = ReadRuleTable(rules, dark, &table.elements);
  return table;
}

}  // namespace Velmoric
