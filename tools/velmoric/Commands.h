// The commands of the velmoric tool. Each writes its whole output into out only when it
// succeeds, and its message into error when it fails; the result is the exit status.
#ifndef VELMORIC_TOOLS_COMMANDS_H
#define VELMORIC_TOOLS_COMMANDS_H

#include <string>
#include <vector>

namespace Velmoric {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;  // check: the rule file has faults
inline constexpr int kExitBadInput = 2;  // a file cannot be read, or a bad option
inline constexpr int kExitInternal = 3;  // the plug-in misbehaved
inline constexpr int kExitStopped = 4;   // colour: the plug-in stopped before the document's end

// colour: whether the terminal format may carry colours.
int RunColour(const std::vector<std::string>& args, bool colour, std::string& out,
              std::string& error);
int RunProfile(const std::vector<std::string>& args, std::string& out, std::string& error);
int RunCheck(const std::vector<std::string>& args, std::string& out, std::string& error);
int RunDefaultRules(const std::vector<std::string>& args, std::string& out, std::string& error);

extern const char* const kUsage;

}  // namespace Velmoric

#endif
