// Standard output and error as bytes. A terminal takes escape sequences, so it answers as a
// console that has them on; a file or a pipe is no console, and gets colours only when asked
// for them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tools/velmoric/console/Console.h"

namespace Velmoric {

Console::Console() = default;

Console::~Console() = default;

ConsoleAnswers Console::Answers() {
  return {[](uint32_t& mode) {
            if (isatty(STDOUT_FILENO) != 1) return false;
            mode = kVirtualTerminalProcessing;
            return true;
          },
          [](uint32_t) { return false; }};
}

bool Console::Colours(ColourChoice choice) {
  const char* noColour = std::getenv("NO_COLOR");
  return ChooseColours(Answers(), choice, noColour && *noColour);
}

bool Console::Terminal() {
  return IsTerminal(Answers());
}

bool Console::Write(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

void Console::Error(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace Velmoric
