// Why each run of a script is coloured as it is.
#ifndef VELMORIC_TOOLS_COMMANDS_EXPLAIN_H
#define VELMORIC_TOOLS_COMMANDS_EXPLAIN_H

#include <cstddef>
#include <optional>
#include <string>

#include "host/EditorDocument.h"
#include "tools/velmoric/run/RuleTable.h"

namespace Velmoric {

// The lines explain is asked about, from first to last, counted from 1 as the editor counts
// them.
struct LineStretch {
  size_t first = 1;
  size_t last = 1;
  std::string asked;  // as the option gave it, for a message
};

// Reads value, given to option, --line (N) or --lines (N-M), into lines. False, with error set,
// for a value that is not a stretch of lines, or when lines holds one already.
bool ReadLineStretch(const std::string& option, const std::string& value,
                     std::optional<LineStretch>& lines, std::string& error);

// One row for each longest run of characters that show one style: its line:column and byte
// positions, its text, its style and every rule that wrote it, the last one to run first; then
// the rules that the regex library refused or stopped. With lines, only the rows of those
// lines, cut at their ends. script is document's text and styles the styles the plug-in gave
// it, one per byte; document tells the widths of its characters and where its lines end. The
// explanation is painted from table, the rules in force in the theme, read from rulesName, and
// must agree with styles.
//
// Returns kExitOk; kExitBadInput, with error set, when lines reach past the script's last line;
// kExitInternal, with error set, when the explanation disagrees with styles.
int Explain(const RuleTable& table, const EditorDocument& document, const std::string& script,
            const std::string& styles, const std::string& rulesName,
            const std::optional<LineStretch>& lines, std::string& out, std::string& error);

}  // namespace Velmoric

#endif
