// defaultRuleDocument: the built-in rule document that the plug-in writes at every start.
#ifndef VELMORIC_RULES_DEFAULTRULEDOCUMENT_H
#define VELMORIC_RULES_DEFAULTRULEDOCUMENT_H

#include <string_view>

namespace Velmoric {

// 5,656 bytes of ASCII, lines separated by a single line feed, no line feed after the last
// line, followed in memory by a zero byte that is not part of the text. Static: valid as long
// as the library is loaded.
extern const std::string_view defaultRuleDocument;

}  // namespace Velmoric

#endif
