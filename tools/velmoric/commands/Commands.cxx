// The table of commands, in the order of the usage.
#include "tools/velmoric/commands/Commands.h"

#include <string_view>

namespace Velmoric {

namespace {

// Looks commands up by name and builds the help text, both from one table, so a command missing
// from it can be neither found nor listed. Its order is the order of the help.
const Command* const kCommands[] = {&kColourCommand, &kExplainCommand, &kProfileCommand,
                                    &kCheckCommand,  &kTestCommand,    &kDefaultRulesCommand};

const char* const kExitStatuses =
    "\n"
    "Exit status 2 for a file that cannot be read (only regular files are read) or a bad\n"
    "option; 4 when the lex pass stopped before the end of the script, with what stopped it\n"
    "(memory running out, and the rule it ran out in); colour prints nothing then. 5 when\n"
    "--time-limit ran out: the rule or the pass that would freeze Notepad++ is named on\n"
    "standard error, and what was printed before stays.\n";

}  // namespace

const Command* FindCommand(const std::string& name) {
  // Both arms convert to a std::string value, so name is copied and the reference keeps that
  // temporary alive until the function returns.
  const std::string& wanted = name == "color" ? std::string("colour") : name;
  for (const Command* command : kCommands) {
    if (wanted == command->name) return command;
  }
  return nullptr;
}

std::string Usage() {
  std::string usage;
  for (const Command* command : kCommands) {
    std::string_view lines = command->synopsis;
    while (!lines.empty()) {
      // Each synopsis line must end in a newline: without one, npos + 1 wraps to 0, nothing is
      // removed and the loop never ends.
      const size_t end = lines.find('\n') + 1;
      usage += usage.empty() ? "usage: " : "       ";
      usage += lines.substr(0, end);
      lines.remove_prefix(end);
    }
  }
  usage += '\n';
  for (const Command* command : kCommands) usage += command->help;
  return usage + kExitStatuses;
}

}  // namespace Velmoric
