// The rule document: its file's name, its rules element, and the Token rules in it.
#ifndef VELMORIC_RULES_RULEDOCUMENT_H
#define VELMORIC_RULES_RULEDOCUMENT_H

#include <vector>

#include "rules/TokenRule.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace Velmoric {

// The rule file's name: in the host's plug-in configuration directory, where the plug-in reads
// it at every lex pass, and in a folder of scripts that velmoric test colours.
inline constexpr char kRuleFileName[] = "Velmoric.xml";

// The rules element of a rule document: the first child element named exactly "Velmoric" of
// the root, whatever the root is called; null when there is no root or no such child.
const tinyxml2::XMLElement* FindRulesElement(const tinyxml2::XMLDocument& document);

// The accepted Token children of rules, read for one theme, in document order. A null rules
// element has no rules. When elements is given, it receives the element of each rule.
std::vector<TokenRule> ReadRuleTable(const tinyxml2::XMLElement* rules, bool dark,
                                     std::vector<const tinyxml2::XMLElement*>* elements = nullptr);

}  // namespace Velmoric

#endif
