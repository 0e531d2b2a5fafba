// The watchdog told of one rule's work, its compile or its scan of a script, and what it says of a
// rule that runs away.
#ifndef VELMORIC_TOOLS_RUN_RULEWATCH_H
#define VELMORIC_TOOLS_RUN_RULEWATCH_H

#include <chrono>
#include <string>

#include "tools/velmoric/run/Watchdog.h"

namespace Velmoric {

// One rule's compile or scan that takes this long, by default, is taken for a rule that runs
// away.
inline constexpr std::chrono::seconds kRuleTimeLimit(30);

// What a runaway stage means in the editor and the way out of it, for the watchdog's messages.
extern const char* const kFreezeInTheEditor;

// The rule at place ("FILE:N: Token "name"") begins to compile its pattern: past the
// watchdog's limit, the message names it, says how long it ran and what that means in the
// editor.
void WatchCompile(Watchdog& watchdog, const std::string& place);

// The same for its scan of text, the script named scriptName, with the line the current
// search started from (the position the scan gives the watchdog). Both texts outlive the scan.
void WatchScan(Watchdog& watchdog, const std::string& place, const std::string& scriptName,
               const std::string& text);

}  // namespace Velmoric

#endif
