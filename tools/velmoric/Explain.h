// Why each run of a script is coloured as it is.
#ifndef VELMORIC_TOOLS_EXPLAIN_H
#define VELMORIC_TOOLS_EXPLAIN_H

#include <string>

#include "host/EditorDocument.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace Velmoric {

// For each run of characters with one style and one history: its byte positions, its text,
// its style and the rule that wrote it last, with the rules it overwrote; then the rules that
// the regex library refused or stopped. script is document's text and styles the styles the
// plug-in gave it, one per byte; document tells the widths of its characters. The explanation
// is computed from rules and must agree with styles. On disagreement returns false and sets
// error.
bool Explain(const tinyxml2::XMLDocument& rules, bool dark, const EditorDocument& document,
             const std::string& script, const std::string& styles, const std::string& rulesName,
             std::string& out, std::string& error);

}  // namespace Velmoric

#endif
