// What a command of the velmoric tool hands the user, and its ways out to them while it runs.
#ifndef VELMORIC_TOOLS_RUN_COMMANDIO_H
#define VELMORIC_TOOLS_RUN_COMMANDIO_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/velmoric/console/OutputChoice.h"

namespace Velmoric {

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
  // The counted steps check's search for a text that freezes Notepad++ may take for each rule.
  // The fuzz target gives it less, to try many rule files rather than a few rules well; check
  // itself keeps one figure so that every machine finds the same. Zero: the search's own.
  uint64_t freezeWork = 0;
  // colour: whether its terminal format carries colours under the --color choice, and whether
  // standard output is a terminal, which gets the styled format escaped. Unset: no colours.
  std::function<bool(ColourChoice)> colours;
  bool terminal = false;

  // Hands out to stream, when there is one.
  void Flush() {
    if (!stream || out.empty()) return;
    streamFailed = !stream(out) || streamFailed;
    out.clear();
  }
  bool streamFailed = false;
};

}  // namespace Velmoric

#endif
