// Whether the tool's output is a terminal and whether its terminal format carries colours,
// decided from the output's answers alone, so that every answer can be given in a test.
#ifndef VELMORIC_TOOLS_CONSOLE_OUTPUTCHOICE_H
#define VELMORIC_TOOLS_CONSOLE_OUTPUTCHOICE_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Velmoric {

// --color: automatic gives colours to a terminal only, and none under NO_COLOR; always and never
// say so whatever the output is.
enum class ColourChoice { automatic, always, never };

// auto, always or never; nothing for another word.
std::optional<ColourChoice> ParseColourChoice(const std::string& word);

// The console mode flag that makes a console act on escape sequences.
inline constexpr uint32_t kVirtualTerminalProcessing = 0x0004;

// What the output's console says: mode reads its mode and fails when the output is not a
// console; setMode asks for a new mode and fails when the console refuses it. A terminal on
// Linux answers as a console that already takes escape sequences.
struct ConsoleAnswers {
  std::function<bool(uint32_t& mode)> mode;
  std::function<bool(uint32_t mode)> setMode;
};

// Whether the terminal format carries colours. A console gets them under automatic only when it
// takes escape sequences, which are turned on for it when they are off, and never with noColour
// (NO_COLOR set); always turns them on too, and gives colours even where they show as text, as
// asked. Under never, and under automatic with noColour, the console's mode is left alone.
bool ChooseColours(const ConsoleAnswers& console, ColourChoice choice, bool noColour);

// Whether the output is a terminal, a console on Windows, whatever it does with escape
// sequences and whatever the choice of colours: it then gets no control character raw. The
// console's mode is left alone.
bool IsTerminal(const ConsoleAnswers& console);

}  // namespace Velmoric

#endif
