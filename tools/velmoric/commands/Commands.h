// The commands of the velmoric tool. Each writes its output into out and its message into error
// when it fails; the result is the exit status.
#ifndef VELMORIC_TOOLS_COMMANDS_COMMANDS_H
#define VELMORIC_TOOLS_COMMANDS_COMMANDS_H

#include <functional>
#include <string>
#include <vector>

#include "tools/velmoric/run/CommandIo.h"
#include "tools/velmoric/run/ExitStatus.h"
#include "tools/velmoric/text/OutputChoice.h"

namespace Velmoric {

// colour: colours tells whether the terminal format carries colours under the --color choice;
// terminal, whether standard output is a terminal, which gets the styled format escaped.
int RunColour(const std::vector<std::string>& args,
              const std::function<bool(ColourChoice)>& colours, bool terminal, CommandIo& io);
// explain: colour --format explain, as a command of its own.
int RunExplain(const std::vector<std::string>& args, CommandIo& io);
int RunProfile(const std::vector<std::string>& args, CommandIo& io);
int RunCheck(const std::vector<std::string>& args, CommandIo& io);
int RunDefaultRules(const std::vector<std::string>& args, CommandIo& io);
// test: the golden tests of rule files; exit status 1 when a result differs or is missing.
int RunTest(const std::vector<std::string>& args, CommandIo& io);

// A command run for its whole output, with nothing watched: for the tests and the fuzz
// targets, which call the commands in their own process.
// colour: terminal tells whether the output is a terminal, one that takes colours.
int RunColour(const std::vector<std::string>& args, bool terminal, std::string& out,
              std::string& error);
int RunCheck(const std::vector<std::string>& args, std::string& out, std::string& error);

extern const char* const kUsage;

}  // namespace Velmoric

#endif
