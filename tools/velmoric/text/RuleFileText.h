// A rule file's text read into its document, as the plug-in reads it at every lex pass.
#ifndef VELMORIC_TOOLS_TEXT_RULEFILETEXT_H
#define VELMORIC_TOOLS_TEXT_RULEFILETEXT_H

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace Velmoric {

// Parses text, the rule file named name, into document. False, with error set to a message
// that names the file and the line, when it is not well-formed XML: the plug-in then colours
// nothing.
bool ParseRuleFile(const std::string& name, const std::string& text,
                   tinyxml2::XMLDocument& document, std::string& error);

}  // namespace Velmoric

#endif
