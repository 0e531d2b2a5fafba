// The commands of the velmoric tool. Each writes its output into the CommandIo it is given and
// its message into error when it fails; the result is the exit status.
#ifndef VELMORIC_TOOLS_COMMANDS_COMMANDS_H
#define VELMORIC_TOOLS_COMMANDS_COMMANDS_H

#include <string>
#include <vector>

#include "tools/velmoric/run/CommandIo.h"
#include "tools/velmoric/run/ExitStatus.h"

namespace Velmoric {

// One command: its name, how it runs, and its part of velmoric --help, written in its own file
// beside the code that reads its options.
struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args, CommandIo& io);
  // Writes its report line by line as it goes (CommandIo::stream), so that what it found
  // stays written when the process ends at the time limit.
  bool streams;
  const char* synopsis;  // its lines of the usage, each after the usage's own indent
  const char* help;      // what it does, its options and exit statuses
};

extern const Command kColourCommand;
// explain: colour --format explain, as a command of its own.
extern const Command kExplainCommand;
extern const Command kProfileCommand;
extern const Command kCheckCommand;
// test: the golden tests of rule files; exit status 1 when a result differs or is missing.
extern const Command kTestCommand;
extern const Command kDefaultRulesCommand;

// The command called name ("color" is colour too), or null.
const Command* FindCommand(const std::string& name);

// velmoric --help: every command's synopsis, then every command's help, then what the exit
// statuses of all of them mean.
std::string Usage();

}  // namespace Velmoric

#endif
