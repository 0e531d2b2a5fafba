// The exit statuses of the velmoric tool.
#ifndef VELMORIC_TOOLS_RUN_EXITSTATUS_H
#define VELMORIC_TOOLS_RUN_EXITSTATUS_H

namespace Velmoric {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;   // check: the rule file has faults
inline constexpr int kExitBadInput = 2;   // a file cannot be read, or a bad option
inline constexpr int kExitInternal = 3;   // the plug-in misbehaved
inline constexpr int kExitStopped = 4;    // colour: the plug-in stopped before the document's end
inline constexpr int kExitTimeLimit = 5;  // a rule's work or a pass ran past --time-limit

}  // namespace Velmoric

#endif
