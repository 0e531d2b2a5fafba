// The commands of the velmoric tool. Each writes its output into out and its message into error
// when it fails; the result is the exit status.
#ifndef VELMORIC_TOOLS_COMMANDS_H
#define VELMORIC_TOOLS_COMMANDS_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tools/velmoric/OutputChoice.h"

namespace Velmoric {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;   // check: the rule file has faults
inline constexpr int kExitBadInput = 2;   // a file cannot be read, or a bad option
inline constexpr int kExitInternal = 3;   // the plug-in misbehaved
inline constexpr int kExitStopped = 4;    // colour: the plug-in stopped before the document's end
inline constexpr int kExitTimeLimit = 5;  // a rule's work or a pass ran past --time-limit

// What a command hands the user, and the ways out to them that it may take while it runs.
struct CommandIo {
  // Standard output. The tool writes what is left in it once the command has ended, and only
  // when it succeeded or found faults: colour's output is whole or nothing.
  std::string out;
  // Takes what out holds, writes it at once and empties out; false when it cannot be written.
  // profile and check call it after each finished line, so that what they found stays written
  // when the process ends at the time limit. Unset: out waits for the end.
  std::function<bool(const std::string&)> stream;
  // Lines for standard error that leave the exit status as it is.
  std::vector<std::string> notes;
  // The message when the command fails.
  std::string error;
  // Writes a message to standard error and ends the process at once with a status, whatever
  // the command's threads are doing; the watchdog's way out. Unset: nothing is watched.
  std::function<void(const std::string& message, int status)> stop;
  // The clock that check times each pattern's compile with. The fuzz target gives one that
  // stands still, so that what check says, and so the steps it takes, do not depend on the
  // machine's speed and load. Unset: the steady clock.
  std::function<std::chrono::steady_clock::time_point()> now;

  // Hands out to stream, when there is one.
  void Flush() {
    if (!stream || out.empty()) return;
    streamFailed = !stream(out) || streamFailed;
    out.clear();
  }
  bool streamFailed = false;
};

// colour: colours tells whether the terminal format carries colours under the --color choice.
int RunColour(const std::vector<std::string>& args,
              const std::function<bool(ColourChoice)>& colours, CommandIo& io);
// explain: colour --format explain, as a command of its own.
int RunExplain(const std::vector<std::string>& args, CommandIo& io);
int RunProfile(const std::vector<std::string>& args, CommandIo& io);
int RunCheck(const std::vector<std::string>& args, CommandIo& io);
int RunDefaultRules(const std::vector<std::string>& args, CommandIo& io);
// test: the golden tests of rule files; exit status 1 when a result differs or is missing.
int RunTest(const std::vector<std::string>& args, CommandIo& io);

// A command run for its whole output, with nothing watched: for the tests and the fuzz
// targets, which call the commands in their own process.
// colour: terminal tells whether the output is a terminal that takes colours.
int RunColour(const std::vector<std::string>& args, bool terminal, std::string& out,
              std::string& error);
int RunCheck(const std::vector<std::string>& args, std::string& out, std::string& error);

extern const char* const kUsage;

}  // namespace Velmoric

#endif
