// The choice of colours for the terminal format, and whether the output is a terminal.
#include "tools/velmoric/console/OutputChoice.h"

namespace Velmoric {

namespace {

// Whether the console takes escape sequences, once asked to when it does not yet.
bool TakesEscapeSequences(const ConsoleAnswers& console, uint32_t mode) {
  if ((mode & kVirtualTerminalProcessing) != 0) return true;
  // Consoles before Windows 10 refuse the flag and would show escape sequences as text; a
  // console that accepts it without keeping it is no better.
  if (!console.setMode(mode | kVirtualTerminalProcessing)) return false;
  uint32_t now = 0;
  return console.mode(now) && (now & kVirtualTerminalProcessing) != 0;
}

}  // namespace

std::optional<ColourChoice> ParseColourChoice(const std::string& word) {
  if (word == "auto") return ColourChoice::automatic;
  if (word == "always") return ColourChoice::always;
  if (word == "never") return ColourChoice::never;
  return std::nullopt;
}

bool ChooseColours(const ConsoleAnswers& console, ColourChoice choice, bool noColour) {
  if (choice == ColourChoice::never) return false;
  if (choice == ColourChoice::automatic && noColour) return false;
  uint32_t mode = 0;
  if (!console.mode(mode)) return choice == ColourChoice::always;
  const bool takes = TakesEscapeSequences(console, mode);
  return takes || choice == ColourChoice::always;
}

bool IsTerminal(const ConsoleAnswers& console) {
  uint32_t mode = 0;
  return console.mode(mode);
}

}  // namespace Velmoric
