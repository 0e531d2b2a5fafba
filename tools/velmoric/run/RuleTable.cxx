// Reading a theme's rule table with the element of each rule.
#include "tools/velmoric/run/RuleTable.h"

#include "tools/velmoric/text/DisplayText.h"
#include "tools/velmoric/text/ReportText.h"

#include <tinyxml2.h>

#include "rules/RuleDocument.h"

namespace Velmoric {

// The index is not checked, here or in the labels below: rule must be less than size(). The
// element is read on each call, so the rule document must still be there.
int RuleTable::Line(size_t rule) const {
  return elements[rule]->GetLineNum();
}

std::string RuleTable::Label(size_t rule) const {
  return TokenLabel(rules[rule].name);
}

std::string RuleTable::LabelOnLine(size_t rule) const {
  return TokenLabelOnLine(rules[rule].name, Line(rule));
}

std::string RuleTable::LabelInFile(size_t rule) const {
  return TokenLabelInFile(rules[rule].name, file, Line(rule));
}

std::string RuleTable::Place(size_t rule) const {
  return RulePlace(file, Line(rule), Label(rule));
}

RuleTable ReadTable(const tinyxml2::XMLElement* rules, bool dark, const std::string& file) {
  RuleTable table;
  // Escaped once here, so that the labels can use file as it is.
  table.file = DisplayLine(file);
  // Rules and elements are filled by the same call, which keeps their indices in step.
  table.rules = ReadRuleTable(rules, dark, &table.elements);
  return table;
}

}  // namespace Velmoric
